// The desk's electronic invoicing against the tax authority's fakes: the connection and its
// cached ticket, the last authorised number, the CAE request built from the stored document and
// its answer stored (or the document undone, its origin given back), the bar code.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTest>
#include <QWidget>
#include <csignal>
#include <unistd.h>
#include <functional>
#include <tuple>

#include "access/BaseServidor.h"
#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/AsientoPropuesto.h"
#include "common/BaseDePrueba.h"
#include "common/EntornoWSFE.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/DiarioLocal.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"
#include "taxauthority/ModWSFE_Afip.h"

namespace {

// A child desk's database and folders, the parent's.
const char* const kHijoBase = "ZQ_CAE_BASE";
const char* const kHijoDatos = "ZQ_CAE_DATOS";
const char* const kHijoPrograma = "ZQ_CAE_PROGRAMA";

class WSFE_ : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CuentaDeCliente(QStringLiteral("CLI00001"));
        entorno = std::make_unique<EntornoWSFE>();
        entorno->Configura([this](const QString& c, const QString& v) { Ajuste(c, v); });
    }
    void TearDown() override {
        entorno.reset();
        BaseDePrueba::TearDown();
    }
    void Ajuste(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(clave, QString(valor).replace(QLatin1Char('\''), QStringLiteral("''"))));
        ReiniciaConfiguracion();
    }
    int Logins() const { return entorno->login.trasVerificados.size(); }

public:
    // A stored document of CLI00001: header, two ledger rows and, for an invoice of an order, its lines.
    struct Documento {
        QString tc = QStringLiteral("FC");
        QString clave = QStringLiteral("000300000042B");
        QString importe = QStringLiteral("121"), neto = QStringLiteral("100"), noGravado = QStringLiteral("0");
        QString alic1 = QStringLiteral("21"), iva1 = QStringLiteral("21"), alic2 = QStringLiteral("0"), iva2 = QStringLiteral("0");
        QString alic3 = QStringLiteral("0"), iva3 = QStringLiteral("0");
        QString docTipo = QStringLiteral("3"), docNro = QStringLiteral("12-345-678");
        QString moneda = QStringLiteral("1"), cotizacion = QStringLiteral("1");
        QString tcOrigen, origen;
    };
    // The statements of its save: the header, then its ledger entry (a delivery note posts none of
    // its own: its stock entry is the stock motive's, and this fixture moves no stock).
    static QStringList SentenciasDe(const Documento& d) {
        QStringList sentencias;
        sentencias << (QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, SUCURSAL, NUMERO, LETRA, FECHA, FECHAESTFIN, "
                               "IMPORTE, NETOGRAVADO, NETONOGRAVADO, ALICIVA, IMPORTEIVA, ALICIVA2, IMPORTEIVA2, ALICIVA3, IMPIVA3, "
                               "DOCUMENTOTIPO, DOCUMENTONUMERO, MONEDA, COTIZACION, TCORIGEN, COMPROBANTEORIGEN) VALUES "
                               "('%1', '%2', 0, 'CLI00001', '%3', '%4', '%5', '2026-12-14 10:30:00', '2026-12-31 00:00:00', %6, %7, %8, %9, "
                               "%10, %11, %12, %13, %14, '%15', '%16', '%17', %18, '%19', '%20')")
                    .arg(d.tc, d.clave, d.clave.left(4), d.clave.mid(4, 8), d.clave.mid(12, 1), d.importe, d.neto, d.noGravado,
                         d.alic1)
                    .arg(d.iva1, d.alic2, d.iva2, d.alic3, d.iva3, d.docTipo, d.docNro, d.moneda, d.cotizacion)
                    .arg(d.tcOrigen, d.origen));
        // Its entry under the register's next number, claimed first as the save claims it.
        sentencias << AsientoPropuesto(d.tc, d.clave);
        return sentencias;
    }
    // The server's save of the document, last of its statements, on a login the server holds
    // (none on any other): what they proposed is stored only then.
    static QStringList GrabacionDe(const Documento& d) {
        const QString via = gDB().ViaServidor(QStringLiteral("zq_graba_comprobante"), {d.tc, d.clave});
        return via.isEmpty() ? QStringList() : QStringList{via};
    }
    // The invoice of an order the rejection cases store.
    static Documento DeUnPedido() {
        Documento d;
        d.tcOrigen = QStringLiteral("NP");
        d.origen = QStringLiteral("000100000009B");
        return d;
    }

protected:
    // Saved by this desk, in one transaction on its own connection, as the save before the request
    // does (the server then knows this session saved it), under its numbering's next number.
    void Guarda(const Documento& d) {
        NumeracionDa(d.tc, d.clave);
        // One in another currency, of the company's currencies, at the company's rate of its
        // date, the one the desk takes.
        if (d.moneda != QLatin1String("1")) {
            Ejecuta(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) SELECT '%1', 'MONEDA %2' "
                                   "WHERE NOT EXISTS (SELECT 1 FROM TA_MONEDAS WHERE CODIGO = '%1')")
                        .arg(d.moneda.rightJustified(4), d.moneda));
            Ejecuta(QStringLiteral("DELETE FROM TA_COTIZACION WHERE FECHA_HORA = '2026-12-14 10:30:00'"));
            Ejecuta(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA%1) VALUES ('2026-12-14 10:30:00', %2)").arg(d.moneda, d.cotizacion));
        }
        bool fallo = false;
        long long nativo = 0;
        GActualizarDatoScript(SentenciasDe(d) + GrabacionDe(d), fallo, nativo);
        ASSERT_FALSE(fallo) << guion->textos().join(u'|').toStdString();
    }

public:
    static QString LineaDe(const QString& tc, const QString& clave, int secuencia, const QString& articulo, const QString& cantidad,
                           const QString& aFacturar = QStringLiteral("0"), const QString& preparada = QStringLiteral("0")) {
        return QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, "
                              "CANTIDADAFACTURAR, CANTIDADPREPARADA, RECEPCION) VALUES ('%1', '%2', 0, %3, '%4', %5, %6, %7, -999)")
            .arg(tc, clave)
            .arg(secuencia)
            .arg(QString(articulo).replace(QLatin1Char('\''), QStringLiteral("''")), cantidad, aFacturar, preparada);
    }
    // The invoice of an order's own lines.
    static QStringList LineasDeLaFactura(const Documento& d) {
        return {LineaDe(QStringLiteral("FC"), d.clave, 1, QStringLiteral("ART'1"), QStringLiteral("3")),
                LineaDe(QStringLiteral("FC"), d.clave, 2, QStringLiteral("ART2"), QStringLiteral("2"))};
    }

protected:
    void Linea(const QString& tc, const QString& clave, int secuencia, const QString& articulo, const QString& cantidad,
               const QString& aFacturar = QStringLiteral("0"), const QString& preparada = QStringLiteral("0")) {
        Ejecuta(LineaDe(tc, clave, secuencia, articulo, cantidad, aFacturar, preparada));
    }
    // The CAE request the service received last.
    ServidorSoapFalso::Peticion UltimaSolicitud() {
        const auto s = entorno->Solicitudes();
        return s.isEmpty() ? ServidorSoapFalso::Peticion{} : s.last();
    }
    QString Fila(const QString& columnas, const QString& clave = QStringLiteral("000300000042B")) {
        return Valor(QStringLiteral("SELECT %1 FROM V_MV_CPTE_ELECTRONICOS WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'")
                         .arg(columnas, clave))
            .toString();
    }
    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }

    std::unique_ptr<EntornoWSFE> entorno;
};

TEST(DigitoVerificadorCAE, SumaPonderadaHastaElMultiploDeDiez) {
    const std::pair<const char*, const char*> casos[] = {
        {"123", "6"}, {"", "0"}, {"0", "0"}, {"5", "5"}, {"19", "8"}, {"1111111111", "0"},
        {"20111111112001000027123456789012320261225", "3"},
    };
    for (const auto& [digitos, digito] : casos) EXPECT_EQ(DigitoVerificadorCAE(QString::fromLatin1(digitos)), digito) << digitos;
    EXPECT_THROW(DigitoVerificadorCAE(QStringLiteral("12 3")), vb::ErrorVB);
    EXPECT_THROW(DigitoVerificadorCAE(QStringLiteral("12a")), vb::ErrorVB);
}

TEST(ArmaCodigoBarraCAE, CuitTipoPuntoDeVentaCaeVencimientoYDigito) {
    struct Caso {
        const char *cuit, *pv, *cae, *vto, *tipo;
        const char *codigo, *cuitFinal, *vtoFinal, *tipoFinal;
    };
    const Caso casos[] = {
        {"20-11111111-2", "0002", "71234567890123", "20261225", "1", "20111111112001000027123456789012320261225", "20111111112",
         "20261225", "001"},
        {"30.71234567/8", "3", "71234567890123", "25/12/2026", "6", "30712345678006000037123456789012320261225", "30712345678",
         "20261225", "006"},
        {"1 2", "0001", "1", "20261225", "11", "00000000012011000011" "20261225", "00000000012", "20261225", "011"},
    };
    for (const Caso& c : casos) {
        QString cuit = QString::fromLatin1(c.cuit), vto = QString::fromLatin1(c.vto), tipo = QString::fromLatin1(c.tipo);
        const QString codigo = ArmaCodigoBarraCAE(cuit, QString::fromLatin1(c.pv), QString::fromLatin1(c.cae), vto, tipo);
        const QString sinDigito = QString::fromLatin1(c.codigo);
        EXPECT_EQ(codigo.chopped(1), sinDigito) << c.cuit;
        EXPECT_EQ(codigo.right(1), DigitoVerificadorCAE(sinDigito)) << c.cuit;
        EXPECT_EQ(cuit, c.cuitFinal);
        EXPECT_EQ(vto, c.vtoFinal);
        EXPECT_EQ(tipo, c.tipoFinal);
    }
    // A tax id with letters is left as it is, and the check digit refuses it.
    QString cuit = QStringLiteral("20-ABC"), vto = QStringLiteral("20261225"), tipo = QStringLiteral("1");
    EXPECT_THROW(ArmaCodigoBarraCAE(cuit, QStringLiteral("1"), QStringLiteral("1"), vto, tipo), vb::ErrorVB);
}

TEST_F(WSFE_, UltimoNumeroAutorizadoOVacioConSuMensaje) {
    entorno->factura.ultimos[QStringLiteral("6/3")] = 41;
    EXPECT_EQ(ObtieneUltimoNroAutorizado(QStringLiteral("FC"), QStringLiteral("0003"), QStringLiteral("b"), QString()), "41");
    // None authorised yet is a number.
    EXPECT_EQ(ObtieneUltimoNroAutorizado(QStringLiteral("NC"), QStringLiteral("0003"), QStringLiteral("A"), QString()), "0");
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
    const auto& p = entorno->factura.peticiones.last();
    EXPECT_EQ(p.Valor(QStringLiteral("Cuit")), "20111111112");
    EXPECT_EQ(p.Valor(QStringLiteral("CbteTipo")), "3");

    // Outside the table (the type is taken as given): its message, no request.
    const int antes = entorno->factura.peticiones.size();
    for (const char* tc : {"FC ", "PR"})
        EXPECT_EQ(ObtieneUltimoNroAutorizado(QString::fromLatin1(tc), QStringLiteral("0003"), QStringLiteral("A"), QString()), "");
    EXPECT_EQ(entorno->factura.peticiones.size(), antes);
    EXPECT_EQ(guion->textos().size(), 2);
    EXPECT_TRUE(guion->textos().first().startsWith("El tipo y letra de comprobante no es compatible"));

    // A service that can't be reached: empty, never "0", and the reason shown.
    Ajuste(QStringLiteral("WSFE_URL"), DireccionFacturacionCerrada());
    EXPECT_EQ(ObtieneUltimoNroAutorizado(QStringLiteral("FC"), QStringLiteral("0003"), QStringLiteral("B"), QString()), "");
    EXPECT_EQ(guion->textos().size(), 3);
    EXPECT_FALSE(guion->textos().last().isEmpty());
}

TEST_F(WSFE_, AjustesFaltantesDanSuMensajeSinCrearNada) {
    struct Caso {
        const char* clave;
        const char* valor;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"WSAA_URL", "", "La URL para el servicio Web de Autenticación y Autorización (WSAA) no está correctamente configurada. "},
        {"WSFE_URL", "  ", "La URL para el servicio Web de Facturación Electrónica (WSFE) no está correctamente configurada. "},
        {"WSFE_CUIT", "", "El C.U.I.T. para el servicio Web de Facturación Electrónica (WSFE) no está correctamente configurado. "},
        {"RUTA_CRT", "  ", "La Ruta para el Certificado CRT no está correctamente configurada. "},
        {"RUTA_ARCHIVOPRIVADA", "", "La Ruta para el Certificado Privada no está correctamente configurada. "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        entorno->Configura([this](const QString& k, const QString& v) { Ajuste(k, v); });
        Ajuste(QString::fromLatin1(c.clave), QString::fromLatin1(c.valor));
        EXPECT_FALSE(InicializaWSFE(QString()));
        EXPECT_EQ(gConexionWSFE().mensajeErrorWS,
                  QString::fromUtf8(c.mensaje) + "\r\nPor favor, verifique los datos desde la Configuración del Sistema.");
        EXPECT_FALSE(gConexionWSFE().wsfe);
    }
    entorno->Configura([this](const QString& k, const QString& v) { Ajuste(k, v); });
    QFile::remove(entorno->programa.filePath(QStringLiteral("afip_ca_info.crt")));
    EXPECT_FALSE(InicializaWSFE(QString()));
    EXPECT_TRUE(gConexionWSFE().mensajeErrorWS.startsWith("No se encuentra el certificado de la autoridad de certificante "));
    EXPECT_EQ(Logins(), 0);
    EXPECT_TRUE(entorno->factura.peticiones.isEmpty());
}

TEST_F(WSFE_, UnidadDeNegocioConSusPropiosDatos) {
    Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, CUIT, PDV, USAEFC, RUTA_CRT, RUTA_KEY) VALUES "
                           "('   7', 'O''HIGGINS', '30-71234567-8', '0007', '1', '', '')"));
    EXPECT_FALSE(InicializaWSFE(QStringLiteral(" 7 ")));
    EXPECT_TRUE(gConexionWSFE().mensajeErrorWS.startsWith(
        "La Ruta para el Certificado CRT no está correctamente configurada en la unidad de negocio. "));
    Ejecuta(QStringLiteral("UPDATE V_TA_UNIDADNEGOCIO SET RUTA_CRT = '%1', RUTA_KEY = '%2' WHERE CODIGO = '   7'")
                .arg(ServidorSoapFalso::Fixture(QStringLiteral("cliente.pem")), ServidorSoapFalso::Fixture(QStringLiteral("cliente.key"))));
    ASSERT_TRUE(InicializaWSFE(QStringLiteral("7")));
    EXPECT_EQ(gConexionWSFE().cuit, "30712345678");
    // A unit that does not issue its own keeps the company's.
    ASSERT_TRUE(InicializaWSFE(QStringLiteral("9")));
    EXPECT_EQ(gConexionWSFE().cuit, "20111111112");
}

TEST_F(WSFE_, TicketGuardadoReutilizadoYRenovado) {
    const QString cache = RutaTicketAcceso(QStringLiteral("20111111112"));
    ASSERT_TRUE(InicializaWSFE(QString()));
    ASSERT_TRUE(ConectaWSFE(QStringLiteral("20111111112"))) << gConexionWSFE().mensajeErrorWS.toStdString();
    EXPECT_EQ(Logins(), 1);
    ASSERT_TRUE(QFileInfo::exists(cache));
    EXPECT_EQ(QFile::permissions(cache), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_TRUE(cache.startsWith(entorno->datos.path()));

    // Reused while it lasts.
    ASSERT_TRUE(InicializaWSFE(QString()));
    ASSERT_TRUE(ConectaWSFE(QStringLiteral("20111111112")));
    EXPECT_EQ(Logins(), 1);

    // Empty or unreadable counts as absent.
    for (const QByteArray& contenido : {QByteArray(), QByteArray("\r\n"), QByteArray("<no es xml")}) {
        QFile f(cache);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
        f.close();
        const int antes = Logins();
        ASSERT_TRUE(InicializaWSFE(QString()));
        ASSERT_TRUE(ConectaWSFE(QStringLiteral("20111111112"))) << gConexionWSFE().mensajeErrorWS.toStdString();
        EXPECT_EQ(Logins(), antes + 1) << contenido.constData();
    }

    // Expired: a new one, the file rewritten.
    entorno->login.expiracion = QStringLiteral("2020-01-01T00:00:00.000-03:00");
    QFile::remove(cache);
    ASSERT_TRUE(InicializaWSFE(QString()));
    ASSERT_TRUE(ConectaWSFE(QStringLiteral("20111111112")));
    const int antes = Logins();
    entorno->login.expiracion = QStringLiteral("2126-01-01T00:00:00.000-03:00");
    ASSERT_TRUE(InicializaWSFE(QString()));
    ASSERT_TRUE(ConectaWSFE(QStringLiteral("20111111112")));
    EXPECT_EQ(Logins(), antes + 1);

    // Cache off: nothing read or written, a login each time.
    QFile::remove(cache);
    Ajuste(QStringLiteral("NoReutilizarTicketAcceso"), QStringLiteral("si"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(InicializaWSFE(QString()));
        ASSERT_TRUE(ConectaWSFE(QStringLiteral("20111111112")));
    }
    EXPECT_EQ(Logins(), antes + 3);
    EXPECT_FALSE(QFileInfo::exists(cache));
}

TEST_F(WSFE_, FirmaVaciaFallaConMensajeYElReintentoCorregidoConecta) {
    Ajuste(QStringLiteral("RUTA_ARCHIVOPRIVADA"), ServidorSoapFalso::Fixture(QStringLiteral("clave_rota.key")));
    ASSERT_TRUE(InicializaWSFE(QString()));
    EXPECT_FALSE(ConectaWSFE(QStringLiteral("20111111112")));
    EXPECT_TRUE(gConexionWSFE().mensajeErrorWS.startsWith("No se pudo firmar el pedido de acceso"));
    EXPECT_EQ(Logins(), 0);
    EXPECT_TRUE(entorno->factura.peticiones.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(RutaTicketAcceso(QStringLiteral("20111111112"))));

    Ajuste(QStringLiteral("RUTA_ARCHIVOPRIVADA"), ServidorSoapFalso::Fixture(QStringLiteral("cliente.key")));
    ASSERT_TRUE(InicializaWSFE(QString()));
    EXPECT_TRUE(ConectaWSFE(QStringLiteral("20111111112"))) << gConexionWSFE().mensajeErrorWS.toStdString();
    EXPECT_EQ(Logins(), 1);
}

TEST_F(WSFE_, ServidorDeAutoridadDesconocidaRechazadoYRegistradoSinCredenciales) {
    FacturacionFalsa ajena(QStringLiteral("ajeno"));
    Ajuste(QStringLiteral("WSFE_URL"), ajena.Direccion(QStringLiteral("/wsfev1/service.asmx")));
    ASSERT_TRUE(InicializaWSFE(QString()));
    EXPECT_FALSE(ConectaWSFE(QStringLiteral("20111111112")));
    EXPECT_FALSE(gConexionWSFE().mensajeErrorWS.isEmpty());
    EXPECT_TRUE(ajena.peticiones.isEmpty());
    QFile log(RutaExcepcionesWS());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(gConexionWSFE().mensajeErrorWS));
    EXPECT_FALSE(texto.contains("TOKEN-PRUEBA"));
    EXPECT_FALSE(texto.contains("SIGN-PRUEBA"));
    EXPECT_EQ(QFile::permissions(log.fileName()) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(WSFE_, AutorizadoGuardaLaFilaElAsientoYElCodigoDeBarras) {
    Guarda(Documento{});
    ASSERT_TRUE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true)) << guion->textos().join(u'|').toStdString();
    EXPECT_TRUE(guion->textos().isEmpty());
    EXPECT_TRUE(ExisteCpteElectronico(QStringLiteral("FC"), QStringLiteral("000300000042B")));
    EXPECT_FALSE(ExisteCpteElectronico(QStringLiteral("NC"), QStringLiteral("000300000042B")));
    const QString columnas = QStringLiteral(
        "IDREQUERIMIENTO || '|' || CANTREG || '|' || PRESTA_SERV || '|' || TIPO_DOC || '|' || NRO_DOC || '|' || TIPO_CPTE || '|' || "
        "PUNTO_VTA || '|' || CPTE_DESDE || '|' || CPTE_HASTA || '|' || CAST(IMP_TOTAL AS INTEGER) || '|' || "
        "CAST(IMP_NOGRAV AS INTEGER) || '|' || CAST(IMP_NETOGRAV AS INTEGER) || '|' || CAST(IMP_IMPUESTOLIQUIDADO AS INTEGER) || '|' || "
        "CAST(IMP_IMPUESTOS_RNI AS INTEGER) || '|' || CAST(IMP_OPEXENTAS AS INTEGER) || '|' || COALESCE(FH_SERV_DESDE, '') || '|' || "
        "COALESCE(FH_SERV_HASTA, '') || '|' || COALESCE(FH_VTO, '') || '|' || FECHA_CPTE || '|' || RESULTADO || '|' || "
        "COALESCE(MOTIVO, '') || '|' || CAE || '|' || COALESCE(ERROR, '') || '|' || VTOCAE");
    EXPECT_EQ(Fila(columnas).replace(QLatin1Char(' '), QString()),
              "71234567890123|1|0|96|12345678|6|3|00000042|00000042|121|0|100|0|0|0||||20261214|A||71234567890123||20261225");
    QString cuit = QStringLiteral("20111111112"), vto = QStringLiteral("20261225"), tipo = QStringLiteral("6");
    EXPECT_EQ(Fila(QStringLiteral("CODIGOBARRACAE")),
              ArmaCodigoBarraCAE(cuit, QStringLiteral("0003"), QStringLiteral("71234567890123"), vto, tipo));
    EXPECT_EQ(Fila(QStringLiteral("CODIGOBARRACAE")).left(19), "2011111111200600003");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000042' AND "
                                    "NROCAI = '71234567890123' AND FHVTOCAI = '20261225'")),
              2);
}

TEST_F(WSFE_, LaSolicitudLlevaLosValoresDelComprobante) {
    struct Caso {
        const char* nombre;
        Documento d;
        const char* servidor;  // "SAT_Servidor": services, concept 2
        std::vector<std::pair<const char*, const char*>> esperado;
        std::vector<std::array<const char*, 3>> ivas;  // id, base, amount
        std::vector<std::array<const char*, 3>> asociados;
    };
    auto doc = [](auto cambio) {
        Documento d;
        cambio(d);
        return d;
    };
    const std::vector<Caso> casos = {
        {"factura B en pesos", Documento{}, "",
         {{"Concepto", "1"}, {"DocTipo", "96"}, {"DocNro", "12345678"}, {"CbteTipo", "6"}, {"CbteDesde", "42"}, {"ImpTotal", "121.00"},
          {"ImpNeto", "100.00"}, {"MonId", "PES"}, {"MonCotiz", "1"}, {"CbteFch", "20261214"}, {"FchServDesde", ""}},
         {{"5", "100.00", "21.00"}},
         {}},
        {"factura A en dólares con redondeo al 21 %", doc([](Documento& d) {
             d.clave = "000300000043A";
             d.docTipo = "80";
             d.docNro = "30-71234567-1";
             d.neto = "100.01";
             d.importe = "121.01";
             d.moneda = "2";
             d.cotizacion = "350.456";
         }),
         "",
         {{"DocTipo", "80"}, {"DocNro", "30712345671"}, {"CbteTipo", "1"}, {"MonId", "DOL"}, {"MonCotiz", "350.46"}},
         {{"5", "100.01", "21.00"}},
         {}},
        {"factura C de servicios en moneda 3", doc([](Documento& d) {
             d.clave = "000300000044C";
             d.docNro = "";
             d.noGravado = "5";
             d.alic1 = "0";
             d.iva1 = "0";
             d.moneda = "3";
             d.cotizacion = "1.254";
         }),
         "SAT01",
         {{"Concepto", "2"}, {"DocNro", "1"}, {"CbteTipo", "11"}, {"ImpNeto", "121.00"}, {"ImpTotConc", "0.00"}, {"MonId", "060"},
          {"MonCotiz", "1.25"}, {"FchServDesde", "20261214"}, {"FchServHasta", "20261214"}, {"FchVtoPago", "20261231"}},
         {},
         {}},
        {"nota de crédito A con su factura asociada y 27 y 10,5 %", doc([](Documento& d) {
             d.tc = "NC";
             d.clave = "000300000045A";
             d.docTipo = "1";
             d.neto = "200";
             d.importe = "237.5";
             d.alic1 = "27";
             d.iva1 = "27";
             d.alic2 = "10.5";
             d.iva2 = "10.5";
             d.tcOrigen = "TKFC";
             d.origen = "000200000015A";
         }),
         "",
         {{"CbteTipo", "3"}, {"ImpIVA", "37.50"}},
         {{"6", "100.00", "27.00"}, {"4", "100.00", "10.50"}},
         {{"1", "2", "15"}}},
        {"nota de débito M con 0, 2,5 y 5 %", doc([](Documento& d) {
             d.tc = "ND";
             d.clave = "000300000046M";
             d.docTipo = "1";
             d.neto = "110";
             d.importe = "113.5";
             d.alic1 = "0";
             d.iva1 = "0";
             d.alic2 = "2.5";
             d.iva2 = "1";
             d.alic3 = "5";
             d.iva3 = "1";
             d.tcOrigen = "FC";
             d.origen = "000400000120M";
         }),
         "",
         {{"CbteTipo", "52"}, {"ImpIVA", "2.00"}},
         {{"9", "40.00", "1.00"}, {"8", "20.00", "1.00"}, {"3", "50.00", "0.00"}},
         {{"51", "4", "120"}}},
    };
    // Its dollars and currency 3 are offered only where the company uses other currencies.
    Ajuste(QStringLiteral("UsaMultilesMonedas"), QStringLiteral("SI"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ajuste(QStringLiteral("SAT_Servidor"), QString::fromLatin1(c.servidor));
        Guarda(c.d);
        EXPECT_TRUE(SolicitaCAE(c.d.tc, c.d.clave, true)) << guion->textos().join(u'|').toStdString();
        const auto p = UltimaSolicitud();
        for (const auto& [elemento, valor] : c.esperado) EXPECT_EQ(p.Valor(QString::fromLatin1(elemento)), valor) << elemento;
        const auto ivas = p.Grupos(QStringLiteral("AlicIva"));
        ASSERT_EQ(ivas.size(), int(c.ivas.size()));
        for (int i = 0; i < ivas.size(); ++i) {
            EXPECT_EQ(ivas[i].value(QStringLiteral("Id")), c.ivas[i][0]);
            EXPECT_EQ(ivas[i].value(QStringLiteral("BaseImp")), c.ivas[i][1]);
            EXPECT_EQ(ivas[i].value(QStringLiteral("Importe")), c.ivas[i][2]);
        }
        const auto asociados = p.Grupos(QStringLiteral("CbteAsoc"));
        ASSERT_EQ(asociados.size(), int(c.asociados.size()));
        for (int i = 0; i < asociados.size(); ++i) {
            EXPECT_EQ(asociados[i].value(QStringLiteral("Tipo")), c.asociados[i][0]);
            EXPECT_EQ(asociados[i].value(QStringLiteral("PtoVta")), c.asociados[i][1]);
            EXPECT_EQ(asociados[i].value(QStringLiteral("Nro")), c.asociados[i][2]);
        }
    }
}

// An invoice of an order: what it took comes back to the order's lines, once, and it goes.
class WSFERechazo_ : public WSFE_ {
protected:
    void SetUp() override {
        WSFE_::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The desk's window on screen, where the approval window opens; on the clerk's login the
        // desk's user is the login's, and a supervisor of the company answers requests.
        escritorio.show();
        if (ComoCajero()) {
            gUsuarioLogeado = QStringLiteral("DEMO");
            Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ID) VALUES ('SUPERVISOR', 'VENTAS', '9')"));
            try {
                CreaRolUsuario(ServidorPostgres(), basePostgres, QStringLiteral("SUPERVISOR"), kClaveSupervisor, GrupoEscritorio::Supervisores);
            } catch (const ExcepcionBD& e) {
                FAIL() << e.error.Description.toStdString();
            }
        }
        Prepara();
    }
    // The supervisor's login answers the request the approval window sent.
    int ApruebaDesdeOtroPuesto(frmClaveAutorizacion& w) {
        w.cmdEnviar_Click();
        Conexion c;
        ParametrosConexion p = ServidorPostgres();
        p.base = basePostgres;
        p.usuario = RolDeUsuario(basePostgres, QStringLiteral("SUPERVISOR"));
        p.clave = ClaveRolDeUsuario(kClaveSupervisor);
        c.Open(p);
        EXPECT_GT(c.Execute(QStringLiteral("SELECT zq_autoriza_clavepin('%1')").arg(w.IdSolicitud)).Campo(0).toInt(), 0);
        w.CmdLeer_Click();
        w.lblAceptar_Click();
        aprobaciones << w.IdSolicitud;
        return w.OK ? QDialog::Accepted : QDialog::Rejected;
    }
    // On the clerk's login, another desk's refused voucher is annulled with a supervisor's
    // approval: the box that says so is answered Yes (after the refusal's own box, when the
    // request was sent right then), and the supervisor approves. Nothing on other logins,
    // whose desk undoes it as the save's own desk would.
    void ApruebaLaAnulacion(bool conRechazo) {
        if (!ComoCajero()) return;
        if (conRechazo) guion->Responde(dlg::vbOK);
        guion->Responde(dlg::vbYes);
        guion->RespondeModal([this](QDialog& d) { return ApruebaDesdeOtroPuesto(dynamic_cast<frmClaveAutorizacion&>(d)); });
    }
    // The box of a refused voucher this desk annuls only with an approval.
    static QString TextoAnulacionAutorizada() {
        return QStringLiteral("Hasta que se anule no se numera otro comprobante de ese tipo y punto de venta. Lo anula este puesto con "
                              "la autorización de un supervisor.\r\n¿Pide ahora la autorización para anularlo?");
    }
    // No invoice stored: the child desk saves it itself, its numbering giving that number next;
    // the service's journal empty.
    void SinFacturasParaElHijo() {
        for (const char* t : {"MV_ASIENTOS", "V_MV_CPTEINSUMOS", "V_MV_CPTE"})
            Ejecuta(QStringLiteral("DELETE FROM %1 WHERE TC = 'FC'").arg(QLatin1String(t)));
        NumeracionDa(QStringLiteral("FC"), DeUnPedido().clave);
        ReiniciaWSFE();
    }
    // What the fixture took of the order is the stored invoice's save's, as the server records
    // what a save takes of its origins (on a server; the invoice a child desk saved, once saved).
    void LaTomaEsDeLaFactura() {
        if (!EnPostgres()) return;
        Ejecuta(QStringLiteral("UPDATE ZQ_TOMAS_ORIGEN SET GRABACION = (SELECT g.GRABACION FROM ZQ_GRABACION_CABECERAS g WHERE g.TC = 'FC' "
                               "AND g.IDCOMPROBANTE = '000300000042B') WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000009B'"));
    }
    // The stored invoice of an order, and a fresh service connected, for each case of a table.
    void Prepara() {
        entorno.reset();
        entorno = std::make_unique<EntornoWSFE>();
        entorno->Configura([this](const QString& c, const QString& v) { Ajuste(c, v); });
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "MV_ASIENTOS", "V_MV_CPTE_ELECTRONICOS", "MV_CAE_INCIERTOS", "MA_CLAVEPIN",
                              "V_MV_CPTEACCIONES"})
            Ejecuta(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        // and the server's record of what the last case's save took
        if (EnPostgres()) Ejecuta(QStringLiteral("DELETE FROM ZQ_TOMAS_ORIGEN"));
        aprobaciones.clear();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        const Documento d = DeUnPedido();
        Guarda(d);
        for (const QString& l : LineasDeLaFactura(d)) Ejecuta(l);
        // The order: two lines of ART'1 (4 and 1), one of ART2, all still to invoice; the save
        // took 3 and 2 and finished it.
        Linea(QStringLiteral("NP"), d.origen, 1, QStringLiteral("ART'1"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("1"));
        Linea(QStringLiteral("NP"), d.origen, 2, QStringLiteral("ART'1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"));
        Linea(QStringLiteral("NP"), d.origen, 3, QStringLiteral("ART2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0"));
        Ejecuta(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET RECEPCION = 0 WHERE TC = 'NP'"));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FINALIZADA) VALUES ('NP', '000100000009B', 0, 0)"));
        {
            GuardaTransaccion toma(ConexionFixture());
            for (const auto& [secuencia, aFacturar, preparada] : {std::tuple{1, 2, 3}, std::tuple{2, 0, 0}, std::tuple{3, 0, 2}})
                Ejecuta(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = %1, CANTIDADPREPARADA = %2, RECEPCION = -999 "
                                       "WHERE TC = 'NP' AND SECUENCIA = %3")
                            .arg(aFacturar)
                            .arg(preparada)
                            .arg(secuencia));
            Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'NP'"));
            toma.Confirma();
        }
        LaTomaEsDeLaFactura();
        // As the numbering of the document left it: connected.
        ASSERT_TRUE(InicializaWSFE(QString()));
        ASSERT_TRUE(ConectaWSFE(QStringLiteral("20111111112")));
    }
    QString Origen() {
        QStringList r;
        for (int s : {1, 2, 3})
            r << Valor(QStringLiteral("SELECT CAST(CANTIDADAFACTURAR AS INTEGER) || '/' || CAST(CANTIDADPREPARADA AS INTEGER) || '/' || "
                                      "RECEPCION FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND SECUENCIA = %1")
                           .arg(s))
                     .toString();
        return r.join(u' ');
    }
    void EsperaDeshecho() {
        EXPECT_EQ(Origen(), "4/1/0 1/0/0 2/0/0");
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND FINALIZADA = 0")), 1);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 0);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'FC'")), 0);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC'")), 0);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE_ELECTRONICOS")), 0);
    }
    // What the start of this desk left of the invoice another desk saved and never settled:
    // authorised, its code stored; refused or unknown to the service, undone, and on a clerk's
    // login, which undoes another desk's voucher only with an approval, once the box said so and
    // a supervisor approved its annulment (ApruebaLaAnulacion). `cae`: the code authorised.
    void EsperaResueltoPorOtroPuesto(bool autorizado, const char* cae = "71234567890123") {
        if (autorizado) {
            EXPECT_EQ(Fila(QStringLiteral("CAE")), QString::fromLatin1(cae));
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
            EXPECT_EQ(Origen(), "2/3/-999 0/0/-999 0/2/-999");
        } else {
            EsperaDeshecho();
            const bool pregunto = guion->textos().join(u'|').contains(
                QStringLiteral("El comprobante FC 000300000042B no fue autorizado por AFIP: "));
            EXPECT_EQ(pregunto, ComoCajero()) << guion->textos().join(u'|').toStdString();
            if (ComoCajero()) {
                EXPECT_TRUE(guion->textos().join(u'|').contains(TextoAnulacionAutorizada()))
                    << guion->textos().join(u'|').toStdString();
                // The annulment took the approval the supervisor gave, and says so.
                EXPECT_EQ(aprobaciones.size(), 1);
                EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE MOTIVO = '04' AND CONSUMIDA = 1 AND AUTORIZADO = 1")), 1);
                EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '000300000042B' AND "
                                                "SYSTEMUSER LIKE 'Pedido de CAE resuelto sin autorización (anulación autorizada por un supervisor)%'")),
                          1);
            }
        }
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_FALSE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_CAE_INCIERTOS")), 0);
    }
    // A child desk on this database and folders that runs the test `filtro` alone (killed at the
    // statement `muere` names, when given).
    void ArrancaHijo(QProcess& hijo, const char* filtro, const char* muere = nullptr) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (muere) env.insert(QStringLiteral("ZQ_CAE_MUERE"), QString::fromUtf8(muere));
        env.insert(QString::fromLatin1(kHijoBase), EnPostgres() ? basePostgres : archivo);
        env.insert(QString::fromLatin1(kHijoDatos), entorno->datos.path());
        env.insert(QString::fromLatin1(kHijoPrograma), entorno->programa.path());
        hijo.setProcessEnvironment(env);
        hijo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filtro)});
    }
    // The child desk's end, the fake services answering it meanwhile; false after two minutes.
    static bool EsperaAlHijo(QProcess& hijo) {
        for (int i = 0; i < 6000 && hijo.state() != QProcess::NotRunning; ++i) QTest::qWait(20);
        return hijo.state() == QProcess::NotRunning;
    }
    // The killed desk's session ends with its connection, and its hold on the request with it.
    void EsperaFinDeSesion() {
        for (int i = 0; EnPostgres() && i < 600; ++i) {
            if (Cuenta(QStringLiteral("SELECT CASE WHEN zq_cae_en_curso('FC', '000300000042B') THEN 1 ELSE 0 END")) == 0) break;
            QTest::qWait(50);
        }
    }

    QWidget escritorio;
    const QString kClaveSupervisor = QStringLiteral("Jefe-9");
    // The requests the supervisor approved.
    QStringList aprobaciones;
};

TEST_F(WSFERechazo_, RechazadoDevuelveAlOrigenYAnula) {
    entorno->factura.resolucion = FacturacionFalsa::Resolucion::Rechaza;
    EXPECT_FALSE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true));
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos().first().contains("10048")) << guion->textos().first().toStdString();
    EsperaDeshecho();
}

TEST_F(WSFERechazo_, SinAnularNoDeshaceNada) {
    entorno->factura.resolucion = FacturacionFalsa::Resolucion::Rechaza;
    EXPECT_FALSE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), false));
    EXPECT_EQ(Origen(), "2/3/-999 0/0/-999 0/2/-999");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
}

TEST_F(WSFERechazo_, ConexionCortadaSinAutorizarSeDeshace) {
    // The connection cut before the request was carried out: the service holds nothing.
    entorno->factura.fallas = {ServidorSoapFalso::Falla::Corta};
    entorno->factura.resolucion = FacturacionFalsa::Resolucion::Rechaza;
    EXPECT_FALSE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true));
    EsperaDeshecho();
}

TEST_F(WSFERechazo_, RespuestaRetenidaPeroAutorizadaSeConsultaYGuarda) {
    entorno->factura.fallas = {ServidorSoapFalso::Falla::Retiene};
    EXPECT_TRUE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true)) << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(Fila(QStringLiteral("CAE")), "71234567890123");
    EXPECT_EQ(Fila(QStringLiteral("RESULTADO")), "A");
    EXPECT_EQ(Origen(), "2/3/-999 0/0/-999 0/2/-999");
    EXPECT_EQ(entorno->Solicitudes().size(), 1);
    bool consultado = false;
    for (const auto& p : entorno->factura.peticiones) consultado |= p.accion.endsWith("FECompConsultar");
    EXPECT_TRUE(consultado);
}

TEST_F(WSFERechazo_, SinRespuestaNiConsultaPosibleQuedaGrabado) {
    // Held, and the service gone before the follow-up query: nobody can tell, nothing undone.
    entorno->factura.fallas = {ServidorSoapFalso::Falla::Retiene, ServidorSoapFalso::Falla::Corta};
    EXPECT_FALSE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true));
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_TRUE(guion->textos().last().startsWith("No se pudo confirmar la autorización"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
    EXPECT_EQ(Origen(), "2/3/-999 0/0/-999 0/2/-999");
}

// Answers that can't be trusted: nothing stored, nothing undone, the document unconfirmed.
TEST_F(WSFERechazo_, RespuestaNoConfiableQuedaSinConfirmar) {
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        const char* motivo;
    };
    const std::vector<Caso> casos = {
        {"respuesta de otro comprobante", [this] { entorno->factura.numeroRespondido = 999; },
         "La respuesta del servicio es del comprobante 6 0003-00000999 y no del pedido 6 0003-00000042."},
        {"CAE ya grabado para otro comprobante",
         [this] {
             entorno->factura.repiteCae = true;
             Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES ('FC', "
                                      "'000300000041B', '71234567890123', '71234567890123')"));
         },
         "El CAE recibido (71234567890123) ya es del comprobante FC 000300000041B."},
        {"CAE que no tiene 14 dígitos", [this] { entorno->factura.caeRespondido = QStringLiteral("7123456789012X"); },
         "El CAE recibido (7123456789012X) no tiene 14 dígitos."},
        {"recuperado con otro total",
         [this] {
             entorno->factura.fallas = {ServidorSoapFalso::Falla::Retiene};
             entorno->factura.totalConsultado = QStringLiteral("999.00");
         },
         "El comprobante 6 0003-00000042 que tiene el servicio no es el grabado: total 999 en lugar de 121."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Prepara();
        if (HasFatalFailure()) return;
        c.prepara();
        EXPECT_FALSE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true));
        ASSERT_FALSE(guion->textos().isEmpty());
        const QString texto = guion->textos().last();
        EXPECT_TRUE(texto.startsWith("No se pudo confirmar la autorización del comprobante FC 000300000042B: ")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.motivo))) << texto.toStdString();
        EXPECT_EQ(Fila(QStringLiteral("COUNT(*)")), "0");
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND NROCAI IS NOT NULL")), 0);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
        EXPECT_EQ(Origen(), "2/3/-999 0/0/-999 0/2/-999");
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_CAE_INCIERTOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B' "
                                        "AND TIPO_CPTE = 6 AND PUNTO_VTA = 3 AND NUMERO = 42")),
                  1);
        EXPECT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
    }
}

// Another desk of the point of sale was authorised meanwhile: the voucher is consulted and
// its code kept, never undone.
TEST_F(WSFERechazo_, UltimoNumeroMayorConsultaElComprobante) {
    entorno->factura.fallas = {ServidorSoapFalso::Falla::Retiene};
    entorno->factura.otrosAutorizados = 1;
    EXPECT_TRUE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true)) << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(Fila(QStringLiteral("CAE")), "71234567890123");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
    EXPECT_EQ(Origen(), "2/3/-999 0/0/-999 0/2/-999");
}

// Two vouchers authorised one after the other, each right after its save as the desk asks,
// each keep their own code.
TEST_F(WSFE_, CadaComprobanteConSuPropioCae) {
    Documento d;
    Guarda(d);
    ASSERT_TRUE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true)) << guion->textos().join(u'|').toStdString();
    d.clave = QStringLiteral("000300000043B");
    Guarda(d);
    ASSERT_TRUE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000043B"), true)) << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(Fila(QStringLiteral("CAE")), "71234567890123");
    EXPECT_EQ(Fila(QStringLiteral("CAE"), QStringLiteral("000300000043B")), "71234567890124");
}

// The code granted and its row refused by the database: it stays in the journal, the document
// can't be removed, and the next start stores it once the row can take it.
TEST_F(WSFE_, GrabacionFallidaQuedaEnElDiarioYSeGrabaAlIniciar) {
    Guarda(Documento{});
    // A row in the way of the authorisation's key, with no code of its own.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO) VALUES ('FC', '000300000042B', "
                           "'71234567890123')"));
    EXPECT_TRUE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true));
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_TRUE(guion->textos().last().contains("fue autorizado con el CAE 71234567890123 pero no se pudo grabar la autorización"))
        << guion->textos().join(u'|').toStdString();
    const QString diario = entorno->datos.filePath(QStringLiteral("cae-pendientes.json"));
    ASSERT_TRUE(QFileInfo::exists(diario));
    EXPECT_EQ(QFile::permissions(diario) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
    EXPECT_EQ(Fila(QStringLiteral("COALESCE(CAE, '')")), "");
    // Marked for the other desks too.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_CAE_INCIERTOS WHERE IDCOMPROBANTE = '000300000042B'")), 1);

    // A start with the row still in the way: retried, still journaled.
    ReiniciaWSFE();
    EXPECT_EQ(CompletaCAEsAnotados(), 1);
    EXPECT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));

    Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE_ELECTRONICOS"));
    ReiniciaWSFE();
    EXPECT_EQ(CompletaCAEsAnotados(), 0);
    EXPECT_EQ(Fila(QStringLiteral("CAE")), "71234567890123");
    EXPECT_EQ(Fila(QStringLiteral("VTOCAE")), "20261225");
    // The bar code of the tax id the authorisation was made for.
    EXPECT_EQ(Fila(QStringLiteral("CODIGOBARRACAE")).left(19), "2011111111200600003");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND NROCAI = '71234567890123'")), 2);
    EXPECT_FALSE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_CAE_INCIERTOS")), 0);
    // Stored once: a further start finds nothing to do.
    EXPECT_EQ(CompletaCAEsAnotados(), 0);
    EXPECT_EQ(Fila(QStringLiteral("COUNT(*)")), "1");
}

// An unconfirmed document keeps its number until the next numbering settles it by a query.
TEST_F(WSFERechazo_, SinConfirmarSeResuelveAlNumerarYNoDaSuNumero) {
    struct Caso {
        const char* nombre;
        QList<ServidorSoapFalso::Falla> fallas;
        QString totalConsultado;  // the service's voucher differs from the stored one
        const char* numero;       // the last authorised number the numbering gets
        bool autorizado, deshecho;
    };
    const std::vector<Caso> casos = {
        {"autorizado: su código se guarda", {ServidorSoapFalso::Falla::Retiene, ServidorSoapFalso::Falla::Corta}, {}, "42", true, false},
        {"no autorizado: se deshace", {ServidorSoapFalso::Falla::Corta, ServidorSoapFalso::Falla::Corta}, {}, "0", false, true},
        {"distinto del grabado: sigue sin confirmar",
         {ServidorSoapFalso::Falla::Retiene, ServidorSoapFalso::Falla::Corta}, QStringLiteral("999.00"), "", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Prepara();
        if (HasFatalFailure()) return;
        entorno->factura.fallas = c.fallas;
        EXPECT_FALSE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true));
        ASSERT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
        entorno->factura.totalConsultado = c.totalConsultado;
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        EXPECT_EQ(ObtieneUltimoNroAutorizado(QStringLiteral("FC"), QStringLiteral("0003"), QStringLiteral("B"), QString()), c.numero)
            << guion->textos().join(u'|').toStdString();
        EXPECT_EQ(Fila(QStringLiteral("COALESCE(MAX(CAE), '')")), c.autorizado ? "71234567890123" : "");
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), c.deshecho ? 0 : 1);
        if (c.deshecho) EsperaDeshecho();
        const bool sigue = !c.autorizado && !c.deshecho;
        EXPECT_EQ(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")), sigue);
        if (sigue) {
            ASSERT_FALSE(guion->textos().isEmpty());
            EXPECT_TRUE(guion->textos().first().startsWith(TextoCaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B"))));
        }
    }
}

// The deadline of the whole authorisation passed: the clerk may leave the document unconfirmed,
// and nothing is sent after that.
TEST_F(WSFERechazo_, PlazoVencidoElCajeroLoDejaSinConfirmar) {
    FijaPlazoAutorizacionWSFE(0);
    guion->Responde(dlg::vbNo);
    EXPECT_FALSE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true));
    ASSERT_EQ(guion->textos().size(), 2);
    EXPECT_TRUE(guion->textos().first().endsWith("no terminó en el tiempo previsto.\r\n¿Sigue esperando?"));
    EXPECT_TRUE(entorno->Solicitudes().isEmpty());
    EXPECT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
}

// An approval whose code comes without its expiry is an authorisation: the document is kept,
// unconfirmed, never undone, and a query settles it once the service gives the expiry.
TEST_F(WSFERechazo_, AutorizadoSinVencimientoSeConservaHastaQueUnaConsultaLoResuelva) {
    struct Caso {
        const char* nombre;
        const char* vencimientoConsultado;  // what the service's voucher says when queried
        bool resuelto;
    };
    const Caso casos[] = {{"la consulta da el vencimiento", "20261225", true}, {"la consulta tampoco lo da", "", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Prepara();
        if (HasFatalFailure()) return;
        entorno->factura.vencimientoCae.clear();
        EXPECT_FALSE(SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true));
        ASSERT_FALSE(guion->textos().isEmpty());
        EXPECT_TRUE(guion->textos().last().startsWith(
            "No se pudo confirmar la autorización del comprobante FC 000300000042B: El servicio autorizó el comprobante con el CAE "
            "71234567890123 sin informar su vencimiento."))
            << guion->textos().last().toStdString();
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC'")), 2);
        EXPECT_EQ(Origen(), "2/3/-999 0/0/-999 0/2/-999");
        EXPECT_EQ(Fila(QStringLiteral("COUNT(*)")), "0");
        EXPECT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));

        // The next numbering of its type and point of sale asks the service.
        entorno->factura.autorizados[QStringLiteral("6/3/42")].vencimiento = QString::fromLatin1(c.vencimientoConsultado);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        EXPECT_EQ(ObtieneUltimoNroAutorizado(QStringLiteral("FC"), QStringLiteral("0003"), QStringLiteral("B"), QString()),
                  c.resuelto ? "42" : "");
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
        EXPECT_EQ(Origen(), "2/3/-999 0/0/-999 0/2/-999");
        EXPECT_EQ(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")), !c.resuelto);
        if (c.resuelto) {
            EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
            EXPECT_EQ(Fila(QStringLiteral("CAE")), "71234567890123");
            EXPECT_EQ(Fila(QStringLiteral("VTOCAE")), "20261225");
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND NROCAI = '71234567890123' AND "
                                            "FHVTOCAI = '20261225'")),
                      2);
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_CAE_INCIERTOS")), 0);
        } else {
            ASSERT_FALSE(guion->textos().isEmpty());
            EXPECT_TRUE(guion->textos().first().startsWith(TextoCaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B"))));
            EXPECT_TRUE(guion->textos().first().contains("sin informar su vencimiento")) << guion->textos().first().toStdString();
            EXPECT_EQ(Fila(QStringLiteral("COUNT(*)")), "0");
        }
    }
}

// The desk of a child process, on the parent's database and folders.
void AbreEscritorioHijo() {
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));
    identidad::FijaNombreEquipo(QStringLiteral("CAJA02"));
    MontaPrograma();
    ReiniciaEstadoPrograma();
    vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
    vb::FijaFinPrograma([](int codigo) { throw FinDelPrograma{codigo}; });
    identidad::FijaCarpetaDatos(qEnvironmentVariable(kHijoDatos));
    identidad::FijaCarpetaPrograma(qEnvironmentVariable(kHijoPrograma));
    DB_Dll& db = gDB();
    if (BaseDePrueba::EnPostgres()) db.gServidor = BaseDePrueba::NombreServidorPostgres();
    db.gDbName = qEnvironmentVariable(kHijoBase);
    db.gUsuario = QStringLiteral("DEMO");
    if (BaseDePrueba::ComoCajero()) {
        db.gLoginPorUsuario = true;
        db.gUserPassWord = QStringLiteral("demo");
    }
    db.OpenServerADODB(false, 3, QString(), false, true);
    ASSERT_TRUE(db.gOpenFlag);
}

// The child desk's save of the parent's invoice, with `mas` statements in the same batch.
void GrabaLaFacturaDelHijo(dlg::Guion& guion, const QStringList& mas = {}) {
    bool fallo = false;
    long long nativo = 0;
    const WSFE_::Documento d = WSFE_::DeUnPedido();
    GActualizarDatoScript(WSFE_::SentenciasDe(d) + WSFE_::LineasDeLaFactura(d) + WSFE_::GrabacionDe(d) + mas, fallo, nativo);
    ASSERT_FALSE(fallo) << guion.textos().join(u'|').toStdString();
}

// The child desk: the authorisation of the parent's stored document, during which the parent
// kills it.
TEST(CAECortado, Hijo) {
    if (!qEnvironmentVariableIsSet(kHijoBase)) GTEST_SKIP() << "sólo como proceso hijo";
    dlg::Guion guion;
    AbreEscritorioHijo();
    if (HasFatalFailure()) return;
    // The desk that sends the request is the one that saved the invoice, right before.
    GrabaLaFacturaDelHijo(guion);
    if (HasFatalFailure()) return;
    SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true);
    ADD_FAILURE() << "el servicio respondió: " << guion.textos().join(u'|').toStdString();
}

// The child desk saves the invoice as an electronic save does, pending its CAE, and is killed
// right after the save's COMMIT: before its request and its journal entry.
TEST(CAEPendiente, Hijo) {
    if (!qEnvironmentVariableIsSet(kHijoBase)) GTEST_SKIP() << "sólo como proceso hijo";
    dlg::Guion guion;
    AbreEscritorioHijo();
    if (HasFatalFailure()) return;
    GrabaLaFacturaDelHijo(guion, SentenciasCaePendiente(QStringLiteral("FC"), QStringLiteral("000300000042B")));
    if (HasFatalFailure()) return;
    ::kill(::getpid(), SIGKILL);
}

// Killed (SIGKILL) while the service holds the answer to a request it carried out: the document
// is left unconfirmed, for every desk and in the desk's own journal, neither authorised nor
// removable; the next start settles it by a query: authorised, its code is stored; unknown to
// the service, it is undone.
TEST_F(WSFERechazo_, MuertoMientrasEsperaLaRespuestaQuedaSinConfirmarYSeResuelveAlIniciar) {
    struct Caso {
        const char* nombre;
        bool autorizado;  // the service still holds the voucher when queried
    };
    for (const Caso& c : {Caso{"autorizado", true}, Caso{"sin autorizar", false}}) {
        SCOPED_TRACE(c.nombre);
        Prepara();
        if (HasFatalFailure()) return;
        // The child desk saves the invoice itself, as the desk that sends its request does.
        SinFacturasParaElHijo();
        entorno->factura.retieneAccion = "FECAESolicitar";
        QProcess hijo;
        ArrancaHijo(hijo, "CAECortado.Hijo");
        ASSERT_TRUE(hijo.waitForStarted());
        // The request reached the service, which carried it out and holds its answer.
        while (entorno->Solicitudes().isEmpty() && hijo.state() == QProcess::Running) QTest::qWait(20);
        ASSERT_EQ(entorno->Solicitudes().size(), 1) << hijo.readAllStandardOutput().toStdString() << hijo.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(hijo.processId()), SIGKILL);
        ASSERT_TRUE(hijo.waitForFinished());
        entorno->factura.retieneAccion.clear();
        EsperaFinDeSesion();
        LaTomaEsDeLaFactura();

        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_CAE_INCIERTOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B' "
                                        "AND TIPO_CPTE = 6 AND PUNTO_VTA = 3 AND NUMERO = 42")),
                  1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT MOTIVO FROM MV_CAE_INCIERTOS")).toString().trimmed(),
                  "Se envió el pedido de CAE y no llegó su respuesta.");
        const auto diario = DiarioLocal(QStringLiteral("cae-pendientes.json")).Entradas();
        ASSERT_TRUE(diario);
        EXPECT_EQ(diario->value(QStringLiteral("FC|000300000042B")).value(QStringLiteral("estado")).toString(), "enviado");
        EXPECT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
        EXPECT_EQ(Fila(QStringLiteral("COUNT(*)")), "0");
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
        EXPECT_EQ(Origen(), "2/3/-999 0/0/-999 0/2/-999");
        if (!c.autorizado) {
            entorno->factura.autorizados.clear();
            entorno->factura.ultimos.clear();
        }

        // The next start; on a clerk's login the refused one waits for a supervisor's approval.
        ReiniciaWSFE();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        if (!c.autorizado) ApruebaLaAnulacion(false);
        EXPECT_EQ(CompletaCAEsAnotados(), 0);
        bool consultado = false;
        for (const auto& p : entorno->factura.peticiones) consultado |= p.accion.endsWith("FECompUltimoAutorizado");
        EXPECT_TRUE(consultado);
        EXPECT_EQ(entorno->Solicitudes().size(), 1);  // never asked twice
        EsperaResueltoPorOtroPuesto(c.autorizado);
        EXPECT_EQ(DiarioLocal(QStringLiteral("cae-pendientes.json")).Entradas()->size(), 0);
    }
}

// Killed right after the save's COMMIT, before its request and its journal entry: the save's
// own mark says the invoice is saved and its request not sent, for every desk, and it can't be
// removed; the next start of another desk sends that request, once: approved, its CAE is stored;
// refused, the invoice is undone (on a clerk's login with a supervisor's approval). Nothing is
// asked twice.
TEST_F(WSFERechazo_, MuertoAntesDelPedidoLoResuelveElInicioDeOtroPuesto) {
    struct Caso {
        const char* nombre;
        bool autorizado;  // the service approves the request the next desk sends
    };
    for (const Caso& c : {Caso{"autorizado", true}, Caso{"rechazado", false}}) {
        SCOPED_TRACE(c.nombre);
        Prepara();
        if (HasFatalFailure()) return;
        SinFacturasParaElHijo();
        QProcess hijo;
        ArrancaHijo(hijo, "CAEPendiente.Hijo");
        ASSERT_TRUE(hijo.waitForFinished(120000));
        EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit) << hijo.readAllStandardOutput().toStdString();
        EsperaFinDeSesion();
        LaTomaEsDeLaFactura();

        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_CAE_INCIERTOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B' "
                                        "AND TIPO_CPTE = 6 AND PUNTO_VTA = 3 AND NUMERO = 42")),
                  1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT MOTIVO FROM MV_CAE_INCIERTOS")).toString().trimmed(),
                  "Se grabó el comprobante y no se envió su pedido de CAE.");
        EXPECT_EQ(DiarioLocal(QStringLiteral("cae-pendientes.json")).Entradas()->size(), 0);
        EXPECT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
        EXPECT_TRUE(entorno->Solicitudes().isEmpty());
        if (!c.autorizado) entorno->factura.resolucion = FacturacionFalsa::Resolucion::Rechaza;

        // The next start, of this desk: nothing in its own journal.
        ReiniciaWSFE();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        if (!c.autorizado) ApruebaLaAnulacion(true);
        EXPECT_EQ(CompletaCAEsAnotados(), 0);
        ASSERT_EQ(entorno->Solicitudes().size(), 1);
        EXPECT_EQ(entorno->Solicitudes().first().Valor(QStringLiteral("CbteDesde")), "42");
        EsperaResueltoPorOtroPuesto(c.autorizado);
        // Settled: a later start and the numbering ask nothing more.
        ReiniciaWSFE();
        EXPECT_EQ(CompletaCAEsAnotados(), 0);
        EXPECT_EQ(ObtieneUltimoNroAutorizado(QStringLiteral("FC"), QStringLiteral("0003"), QStringLiteral("B"), QString()),
                  c.autorizado ? "42" : "0");
        EXPECT_EQ(entorno->Solicitudes().size(), 1);
    }
}

// The child desk saves the invoice pending its CAE and asks for it, and is killed just before
// the statement of ZQ_CAE_MUERE ("|" between the forms it takes on each engine) runs.
TEST(CAEMuerto, Hijo) {
    if (!qEnvironmentVariableIsSet(kHijoBase)) GTEST_SKIP() << "sólo como proceso hijo";
    dlg::Guion guion;
    AbreEscritorioHijo();
    if (HasFatalFailure()) return;
    const QStringList donde = qEnvironmentVariable("ZQ_CAE_MUERE").split(u'|', Qt::SkipEmptyParts);
    ASSERT_FALSE(donde.isEmpty());
    GrabaLaFacturaDelHijo(guion, SentenciasCaePendiente(QStringLiteral("FC"), QStringLiteral("000300000042B")));
    if (HasFatalFailure()) return;
    Conexion::FijaGancho([donde](const Conexion::Sentencia& s) {
        for (const QString& d : donde)
            if (s.construida.contains(d) || s.ejecutada.contains(d)) ::kill(::getpid(), SIGKILL);
    });
    SolicitaCAE(QStringLiteral("FC"), QStringLiteral("000300000042B"), true);
    ADD_FAILURE() << "no llegó a la sentencia: " << guion.textos().join(u'|').toStdString();
}

// The child desk numbers an invoice of the type and point of sale of a refused voucher another
// desk left, asks to annul it, and is killed while the approval window is open.
TEST(CAEAprobacionMuerta, Hijo) {
    if (!qEnvironmentVariableIsSet(kHijoBase)) GTEST_SKIP() << "sólo como proceso hijo";
    dlg::Guion guion;
    AbreEscritorioHijo();
    if (HasFatalFailure()) return;
    QWidget escritorio;
    escritorio.show();
    guion.Responde(dlg::vbYes);
    guion.RespondeModal([](QDialog&) {
        ::kill(::getpid(), SIGKILL);
        return 0;
    });
    ObtieneUltimoNroAutorizado(QStringLiteral("FC"), QStringLiteral("0003"), QStringLiteral("B"), QString());
    ADD_FAILURE() << "no se abrió la ventana de autorización: " << guion.textos().join(u'|').toStdString();
}

// The desk killed at each point of its request after the save (before the mark says it was
// sent, before the authority's CAE is stored, before and inside the undo of a refused one),
// on every login: the next desk's start settles it as that point left it, never asking the
// authority twice (a request never sent is sent, one sent is asked about), and its numbering
// then gives the next number. A refused one is undone, on a clerk's login with a supervisor's
// approval.
TEST_F(WSFERechazo_, MuertoEnCadaPuntoDelPedidoOtroPuestoLoResuelveSinPedirDosVeces) {
    struct Caso {
        const char* nombre;
        const char* donde;  // the statement the child is killed at
        bool aprueba;       // the service approves the child's request
        int solicitudes;    // requests the service gets in all
    };
    const Caso casos[] = {
        {"antes de marcarlo enviado", "Se envió el pedido de CAE", true, 1},
        {"antes de guardar el CAE", "zq_cae_guarda|INSERT INTO V_MV_CPTE_ELECTRONICOS", true, 1},
        {"antes de deshacer el rechazado", "CONSUMIDA = 1", false, 1},
        {"en medio de deshacerlo", "DELETE V_MV_CPTEINSUMOS", false, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Prepara();
        if (HasFatalFailure()) return;
        SinFacturasParaElHijo();
        if (!c.aprueba) entorno->factura.resolucion = FacturacionFalsa::Resolucion::Rechaza;
        QProcess hijo;
        ArrancaHijo(hijo, "CAEMuerto.Hijo", c.donde);
        ASSERT_TRUE(EsperaAlHijo(hijo));
        const QByteArray salida = hijo.readAllStandardOutput() + hijo.readAllStandardError();
        EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit) << salida.toStdString();
        EsperaFinDeSesion();
        LaTomaEsDeLaFactura();
        // Left saved and marked, neither authorised nor removable.
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'FC'")), 2);
        EXPECT_EQ(Fila(QStringLiteral("COUNT(*)")), "0");
        EXPECT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
        const int pedidas = c.donde == std::string_view("Se envió el pedido de CAE") ? 0 : 1;
        EXPECT_EQ(entorno->Solicitudes().size(), pedidas) << salida.toStdString();
        entorno->factura.resolucion = FacturacionFalsa::Resolucion::Aprueba;
        if (!c.aprueba) {
            // The service holds nothing of it.
            entorno->factura.autorizados.clear();
            entorno->factura.ultimos.clear();
        }

        ReiniciaWSFE();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        if (!c.aprueba) ApruebaLaAnulacion(false);
        EXPECT_EQ(CompletaCAEsAnotados(), 0);
        EsperaResueltoPorOtroPuesto(c.aprueba);
        EXPECT_EQ(DiarioLocal(QStringLiteral("cae-pendientes.json")).Entradas()->size(), 0);
        EXPECT_EQ(ObtieneUltimoNroAutorizado(QStringLiteral("FC"), QStringLiteral("0003"), QStringLiteral("B"), QString()),
                  c.aprueba ? "42" : "0")
            << guion->textos().join(u'|').toStdString();
        EXPECT_EQ(entorno->Solicitudes().size(), c.solicitudes);
        if (HasFailure()) return;
    }
}

// A voucher another desk left refused stops the numbering of its type and point of sale only
// with a box that names it and says what to do: on a clerk's login it is annulled with a
// supervisor's approval, asked right there; refused or not asked, the numbering gives no
// number and says so each time; approved, the voucher goes and the number comes.
TEST_F(WSFERechazo_, UnRechazadoDeOtroPuestoNoDetieneLaNumeracionSinDecirCualYQueHacer) {
    if (!ComoCajero()) GTEST_SKIP() << "en el inicio de sesión de un cajero: los demás deshacen el rechazado sin aprobación";
    SinFacturasParaElHijo();
    entorno->factura.resolucion = FacturacionFalsa::Resolucion::Rechaza;
    QProcess hijo;
    ArrancaHijo(hijo, "CAEMuerto.Hijo", "CONSUMIDA = 1");
    ASSERT_TRUE(EsperaAlHijo(hijo));
    EsperaFinDeSesion();
    LaTomaEsDeLaFactura();
    ASSERT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
    // A second desk asks to annul it and is killed with the approval window open: the voucher
    // stays as it was, marked with its refusal, its request free.
    QProcess segundo;
    ArrancaHijo(segundo, "CAEAprobacionMuerta.Hijo");
    ASSERT_TRUE(EsperaAlHijo(segundo));
    EXPECT_EQ(segundo.exitStatus(), QProcess::CrashExit) << segundo.readAllStandardOutput().toStdString();
    EsperaFinDeSesion();
    EXPECT_EQ(Valor(QStringLiteral("SELECT MOTIVO FROM MV_CAE_INCIERTOS WHERE IDCOMPROBANTE = '000300000042B'")).toString().trimmed(),
              "El servicio informa autorizado hasta el número 0.");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
    EXPECT_EQ(Origen(), "2/3/-999 0/0/-999 0/2/-999");
    ReiniciaWSFE();
    const auto numera = [] {
        return ObtieneUltimoNroAutorizado(QStringLiteral("FC"), QStringLiteral("0003"), QStringLiteral("B"), QString());
    };
    const QString caja = QStringLiteral("El comprobante FC 000300000042B no fue autorizado por AFIP: El servicio informa autorizado "
                                        "hasta el número 0.\r\n") + TextoAnulacionAutorizada();

    // Not asked: no number, the box said why.
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    guion->Responde(dlg::vbNo);
    EXPECT_EQ(numera(), "");
    EXPECT_EQ(guion->textos(), QStringList{caja});
    // Asked, and the supervisor does not approve: the window closed unapproved, said.
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    guion->Responde(dlg::vbYes);
    guion->RespondeModal([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(numera(), "");
    ASSERT_EQ(guion->textos().size(), 2);
    EXPECT_EQ(guion->textos().first(), caja);
    EXPECT_EQ(guion->textos().last(), "La anulación del comprobante FC 000300000042B no fue autorizada: no se numera otro comprobante de "
                                      "ese tipo y punto de venta hasta que un supervisor la autorice.");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'")), 1);
    EXPECT_TRUE(CaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000300000042B")));
    // Approved: undone, and the numbering goes on.
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    ApruebaLaAnulacion(false);
    EXPECT_EQ(numera(), "0") << guion->textos().join(u'|').toStdString();
    EsperaResueltoPorOtroPuesto(false);
    EXPECT_EQ(entorno->Solicitudes().size(), 1);
}

// The login request asks for minutes, not hours.
TEST_F(WSFE_, PedidoDeAccesoValidoPorMinutos) {
    ASSERT_TRUE(InicializaWSFE(QString()));
    ASSERT_TRUE(ConectaWSFE(QStringLiteral("20111111112")));
    ASSERT_EQ(Logins(), 1);
    fiscalws::Nodo tra;
    QString error;
    fiscalws::LeeXml(entorno->login.trasVerificados.first(), tra, error);
    const QDateTime desde = QDateTime::fromString(tra.Texto({u"header", u"generationTime"}), Qt::ISODateWithMs);
    const QDateTime hasta = QDateTime::fromString(tra.Texto({u"header", u"expirationTime"}), Qt::ISODateWithMs);
    ASSERT_TRUE(desde.isValid() && hasta.isValid()) << entorno->login.trasVerificados.first().toStdString();
    EXPECT_GT(desde.secsTo(hasta), 0);
    EXPECT_LE(desde.secsTo(hasta), 30 * 60);
}

TEST_F(WSFE_, RestauraSoloFacturasYRemitosDePresupuestosPedidosORemitos) {
    struct Caso {
        const char* tc;
        const char* tcOrigen;
        bool restaura;
    };
    const Caso casos[] = {{"FC", "PR", true}, {"RM", "NP", true}, {"FC", "RM", true}, {"NC", "NP", false},
                          {"ND", "NP", false}, {"FC", "FC", false}, {"FC", "", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tc) + "/" + c.tcOrigen);
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
        Ejecuta(QStringLiteral("DELETE FROM MV_ASIENTOS"));
        Documento d;
        d.tc = QString::fromLatin1(c.tc);
        d.tcOrigen = QString::fromLatin1(c.tcOrigen);
        d.origen = QStringLiteral("000100000009B");
        Guarda(d);
        EXPECT_EQ(!SentenciasRestauraPendientesOrigen(d.tc, d.clave).isEmpty(), c.restaura);
    }
}

}  // namespace

namespace {

// The demo company's settings name services nobody answers: the desk says so, no number.
class WSFEDemo_ : public BaseDePrueba {
protected:
    WSFEDemo_() { conDemo = true; }
};

TEST_F(WSFEDemo_, ServiciosInalcanzablesDanUnMensajeClaro) {
    EntornoWSFE entorno;  // the authority file and folders only; the demo's own settings
    EXPECT_EQ(ObtieneUltimoNroAutorizado(QStringLiteral("FC"), QStringLiteral("0009"), QStringLiteral("A"), QString()), "");
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos().last().startsWith("La Ruta para el Certificado CRT no está correctamente configurada. "));

    for (const auto& [clave, archivo] : {std::pair{"RUTA_CRT", "cliente.pem"}, std::pair{"RUTA_ARCHIVOPRIVADA", "cliente.key"}})
        Ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = '%2'")
                    .arg(ServidorSoapFalso::Fixture(QString::fromLatin1(archivo)), QString::fromLatin1(clave)));
    ReiniciaConfiguracion();
    EXPECT_EQ(ObtieneUltimoNroAutorizado(QStringLiteral("FC"), QStringLiteral("0009"), QStringLiteral("A"), QString()), "");
    ASSERT_EQ(guion->textos().size(), 2);
    EXPECT_FALSE(guion->textos().last().isEmpty());
    EXPECT_EQ(gConexionWSFE().cuit, "30712345678");
    EXPECT_FALSE(gConexionWSFE().conectado);
}

}  // namespace
