// Settings on a company made by the creation command: a clerk's own login (VENDEDOR1) writes only
// the keys a clerk's desk writes on its own roads, as the table of rights lists them, and reads
// through the server's function only the secrets a clerk's desk reads; every other setting is
// an administrator's, whatever statement, key spelling, group or row a clerk tries.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "access/Configuracion.h"
#include "access/EscritorioEnServidor.h"
#include "items/lookup/ImagenesArticulos.h"
#include "items/master/CodigosMaestros.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"
#include "sesion/SesionInicio.h"
#include "sync/ModOrloCore.h"

namespace {

class AjustesEnServidor : public EscritorioEnServidor {
protected:
    void Entra(Conexion& c, const char* usuario, const char* clave) { c.Open(Login(QString::fromUtf8(usuario), QString::fromUtf8(clave))); }
    // Every settings row as the server keeps it.
    QString Ajustes() {
        return Texto(QStringLiteral("SELECT md5(string_agg(to_jsonb(c)::text, '|' ORDER BY c.GRUPO COLLATE \"C\", c.CLAVE COLLATE \"C\")) "
                                    "FROM TA_CONFIGURACION c"));
    }
    static QString ValorDe(Conexion& c, const QString& sql) {
        QSqlQuery q(c.bd());
        return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("error");
    }
    QString Valor(const char* clave) {
        return Texto(QStringLiteral("SELECT string_agg(btrim(GRUPO) || '=' || coalesce(VALOR::text, 'NULL'), ',' ORDER BY GRUPO) "
                                    "FROM TA_CONFIGURACION WHERE CLAVE = '%1'")
                         .arg(QString::fromLatin1(clave)));
    }
};

// The settings that decide rights, where the desk sends things or reads its pictures from, and
// every one a check of the server reads, are an administrator's: a clerk changes, removes,
// renames, shadows or adds none of them, whatever the letter case, the blanks, the group or the
// row it takes.
TEST_F(AjustesEnServidor, UnAjusteDelAdministradorNoLoCambiaElCajero) {
    const char* const claves[] = {"LimiteCreditoSoloAviso", "PideClave_LimiteCredito", "USAFCELECTRONICA", "PV_eFactura0001", "EQU_FC",
                                  "GRP_TIPOS", "GRP_ACTIVO", "URLBuscadorWeb", "UrlServicioImagenes", "RutaImagenes",
                                  "UrlLoginPadronAFIP", "UrlPadronAFIP", "HostConstanciaAFIP", "RUTA_PADRON_IIBB_PCIA_BSAS", "MaxDto",
                                  "ClasePrecioOferta", "PreciosFinales", "WSAA_URL", "TPV_SERVER", "cfgFechaInicioeFacARCA",
                                  "TPV_SUCURSAL", "CUENTACONSUMIDORFINAL",
                                  // every further key a check of the server reads
                                  "CuentaConsunmidorFinal", "CuentaMutualesAFacturar", "CuentaMutualesAImputar", "TCMUTUALES",
                                  "NPSinAprobar", "ConfirmaUDEquiv", "MADERERA", "UNIDADDEMEDIDA_KG", "FacturaNPPreparadas",
                                  "CondicionCompraDefault", "MotivoComprasDefault", "CondicionVentaDefault", "ZODU_LISTAPR",
                                  "ClaseDePrecioDefault", "MotivoVentasDefault", "MinutosVigenciaAutorizacion", "IntentosClaveManual",
                                  "MaxDtoProforma", "GRP_Tablas", "GRP_Deshabilitado", "EQU_NCC", "EQU_NDC", "EQU_TK"};
    QStringList filas{QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('CFG_GRIDART_VENDEDOR1', 'CFONDO')"),
                      QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CFG_GRIDART_VENDEDOR1', '1|2|'), "
                                     "('DATOS', 'CFONDO', '1')")};
    for (const char* k : claves) {
        const QString clave = QString::fromLatin1(k).toUpper();
        filas << QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave)
              << QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', 'del administrador')").arg(clave);
    }
    Admin(filas);
    const QString antes = Ajustes();
    Conexion c;
    Entra(c, "VENDEDOR1", kClaveCajero);
    for (const char* k : claves) {
        const QString clave = QString::fromLatin1(k);
        SCOPED_TRACE(k);
        const QStringList intentos{
            QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = '%1'").arg(clave),
            QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = '%1  '").arg(clave.toLower()),
            QStringLiteral("UPDATE TA_CONFIGURACION SET VALORAUX = 'x', POLITICANEGOCIO = 1 WHERE CLAVE = '%1'").arg(clave),
            QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave),
            QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1 ', 'NO')").arg(clave.toLower()),
            // A second row of the key that a read of any group might find first.
            QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('AAA', '%1', 'NO')").arg(clave),
            QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('', ' %1', 'NO')").arg(clave),
            QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', 'NO') "
                           "ON CONFLICT (GRUPO, CLAVE) DO UPDATE SET VALOR = 'NO'").arg(clave),
            // Renamed: a clerk's key into it, it into a clerk's key, or moved to another group.
            QStringLiteral("UPDATE TA_CONFIGURACION SET CLAVE = '%1' WHERE CLAVE = 'CFG_GRIDART_VENDEDOR1'").arg(clave),
            QStringLiteral("UPDATE TA_CONFIGURACION SET CLAVE = 'CFONDO2' WHERE CLAVE = '%1'").arg(clave),
            QStringLiteral("UPDATE TA_CONFIGURACION SET GRUPO = 'ZZ' WHERE CLAVE = '%1'").arg(clave),
        };
        for (const QString& sql : intentos) EXPECT_EQ(Rechazo(c, sql), "42501") << sql.toStdString();
    }
    // A missing key is no clerk's to add either.
    Comprueba(c, {{"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'EQU_NC', 'XX')", true},
                  {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'PIDECLAVE_STOCKNEG', 'NO')", true},
                  {"DELETE FROM TA_CONFIGURACION", true},
                  {"UPDATE TA_CONFIGURACION SET VALOR = VALOR || ''", false}});
    EXPECT_EQ(Ajustes(), antes);
    EXPECT_EQ(Valor("LIMITECREDITOSOLOAVISO"), "DATOS=del administrador");
}

// A clerk's own keys, each as its road writes it: in the ordinary group, with the session's own
// user, a number where the key has one, the built-in default where the key fixes one, and added
// only where the key holds no value when its road asks for it once.
TEST_F(AjustesEnServidor, LasClavesDelCajeroSoloComoLasGrabaSuCamino) {
    Admin({"DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('RUTAIMAGENES', 'TPV_SUCURSAL', 'CFONDO', 'ORLOCORE_IDBASE')",
           "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'TPV_SUCURSAL', ' ')",
           "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'ORLOCORE_IDBASE', '5'), ('ZZ', 'ORLOCORE_IDBASE', '9')"});
    Conexion c;
    Entra(c, "VENDEDOR1", kClaveCajero);
    const QString antes = Ajustes();
    Comprueba(c, {
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CFG_GRIDART_SUPERVISOR', '1|')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'SUPERVISOR_CONTIENE', 'SI')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NCPE_X', '1')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NCPE_3X', '1')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'IMPRIMERECIBO_', '1')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('ZZ', 'CFONDO', '1')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS\xE2\x80\x8B', 'CFONDO', '1')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'RUTAIMAGENES', '/home/otro/')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'RUTAIMAGENES', 'Imagenes\\ImagenesWeb\\', 'x')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('ZZ', 'TPV_SUCURSAL', '0009')", true},
        {"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'TPV_SUCURSAL'", true},
        // The companion's id is changed in its ordinary row alone, and stays that key's.
        {"UPDATE TA_CONFIGURACION SET VALOR = '8' WHERE CLAVE = 'ORLOCORE_IDBASE'", true},
        {"UPDATE TA_CONFIGURACION SET VALOR = '8' WHERE CLAVE = 'ORLOCORE_IDBASE' AND GRUPO = 'ZZ'", true},
        {"UPDATE TA_CONFIGURACION SET GRUPO = 'ZZZ' WHERE CLAVE = 'ORLOCORE_IDBASE' AND GRUPO = 'DATOS'", true},
        {"UPDATE TA_CONFIGURACION SET CLAVE = 'ORLOCORE_IDBASE2' WHERE CLAVE = 'ORLOCORE_IDBASE' AND GRUPO = 'DATOS'", true},
        {"UPDATE TA_CONFIGURACION SET CLAVE = 'ORLOCORE_IDBASE' WHERE CLAVE = 'TPV_SUCURSAL'", true},
        {"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'ORLOCORE_IDBASE' AND GRUPO = 'DATOS'", true},
    });
    EXPECT_EQ(Ajustes(), antes);
    Comprueba(c, {
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'cfg_gridart_vendedor1', '1|2|')", false},
        {"UPDATE TA_CONFIGURACION SET VALOR = '1|3|' WHERE CLAVE = 'CFG_GRIDART_VENDEDOR1'", false},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NCPE_13', '4.1.01')", false},
        {"UPDATE TA_CONFIGURACION SET VALOR = '4.1.02' WHERE CLAVE = 'NCPE_13'", false},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('', 'CFONDO', '255')", false},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'RUTAIMAGENES', 'Imagenes\\ImagenesWeb\\')", false},
        // Asked once: the blank row is filled, and then it holds a value.
        {"UPDATE TA_CONFIGURACION SET VALOR = '0003' WHERE CLAVE = 'TPV_SUCURSAL'", false},
        {"UPDATE TA_CONFIGURACION SET VALOR = '0004' WHERE CLAVE = 'TPV_SUCURSAL'", true},
        {"UPDATE TA_CONFIGURACION SET VALOR = 'x' WHERE CLAVE = 'RUTAIMAGENES'", true},
        {"UPDATE TA_CONFIGURACION SET VALOR = '6' WHERE CLAVE = 'ORLOCORE_IDBASE' AND GRUPO = 'DATOS'", false},
        // No road of a clerk removes one of its keys.
        {"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CFG_GRIDART_VENDEDOR1'", true},
    });
    EXPECT_EQ(Valor("CFG_GRIDART_VENDEDOR1"), "DATOS=1|3|");
    EXPECT_EQ(Valor("TPV_SUCURSAL"), "DATOS=0003");
    EXPECT_EQ(Valor("RUTAIMAGENES"), "DATOS=Imagenes\\ImagenesWeb\\");
    EXPECT_EQ(Valor("ORLOCORE_IDBASE"), "DATOS=6,ZZ=9");
}

// The desk's own roads on the clerk's login: each writes its key and reads it back from the
// server; a road that would write an administrator's key on that login leaves it as it was.
TEST_F(AjustesEnServidor, LosCaminosDelEscritorioGrabanSusAjustes) {
    Admin({"DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('RUTAIMAGENES', 'CFGFECHAINICIOEFACARCA', 'TPV_SUCURSAL', 'ORLOCORE_IDBASE', "
           "'CUENTACONSUMIDORFINAL', 'CHOFERREPARTODEFAULT', 'COPIAS_ETIQUETAS_ROMANEO')",
           "UPDATE TA_CONFIGURACION SET VALOR = '255' WHERE CLAVE IN ('CFONDO', 'CLETRA')",
           "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'LIMITECREDITOSOLOAVISO', 'NO')"});
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    // The article grid's widths, the item lookup's search mode, the receipt's choice.
    FlexGrid grilla;
    grilla.SetCols(3);
    for (int i = 0; i < 3; ++i) grilla.SetColWidth(i, 100 * (i + 1));
    GuardaAnchoColumnasArticulos(grilla);
    GrabaDfg(gDB().gUsuario + QStringLiteral("_Contiene"), QStringLiteral("SI"), QString(), false, QStringLiteral("DATOS"), true, false);
    GrabaDfg(QStringLiteral("ImprimeRecibo_") + identidad::NombreArchivoPrograma(), 1, QString(), false, QStringLiteral("DATOS"), true, false);
    GrabaDfg(QStringLiteral("ChoferRepartoDefault"), QStringLiteral("   7"), QString(), false, QStringLiteral("DATOS"), true, false);
    for (int linea = 2; linea <= 12; ++linea)
        GrabaDfg(QStringLiteral("NCPE_") + QString::number(linea), QStringLiteral("4.1.0%1").arg(linea), QString(), false, QStringLiteral("DATOS"), true);
    GrabaDfg(QStringLiteral("COPIAS_ETIQUETAS_ROMANEO"), QStringLiteral("2"), QString(), false, QStringLiteral("DATOS"), true, false);
    // Asked or defaulted where missing: the point of sale, the final consumer's account, the
    // pictures folder and the tax authority's date.
    GrabaDfg(QStringLiteral("TPV_SUCURSAL"), QStringLiteral("0003"));
    GrabaDfg(QStringLiteral("CUENTACONSUMIDORFINAL"), QStringLiteral("CLI00009"), QString(), false, QStringLiteral("DATOS"), true, false);
    EXPECT_EQ(imagenes::LeeCarpetaImagenes(), "Imagenes\\ImagenesWeb\\");
    GrabaDfg(QStringLiteral("cfgFechaInicioeFacARCA"), QStringLiteral("01/12/2024"), QString(), false, QStringLiteral("DATOS"), true, false);
    // The companion's database id, asked once; a colour coded by the item window.
    guion->RespondeTexto(QStringLiteral("42"));
    EXPECT_TRUE(PideIdBaseOrloCore());
    EXPECT_EQ(Valor("ORLOCORE_IDBASE"), "DATOS=42");
    // Asked again (the companion has another id for it): stored over the old one.
    guion->RespondeTexto(QStringLiteral("43"));
    EXPECT_TRUE(PideIdBaseOrloCore());
    QString color = QStringLiteral("VERDE AGUA");
    EXPECT_FALSE(codigos_maestros::ElCodigo(QStringLiteral("Color"), color).trimmed().isEmpty());
    // The start-up mends colours that cannot be read.
    CfgMasUsadas();
    // An administrator's key, as a road would write it on this login: refused, left as it was.
    GrabaDfg(QStringLiteral("LimiteCreditoSoloAviso"), QStringLiteral("SI"));

    const struct {
        const char* clave;
        const char* valor;
    } esperados[] = {
        {"VENDEDOR1_CONTIENE", "DATOS=SI"},
        {"IMPRIMERECIBO_ZELQUORMAIN", "DATOS=1"},        {"CHOFERREPARTODEFAULT", "DATOS=7"},
        {"NCPE_2", "DATOS=4.1.02"},                      {"NCPE_12", "DATOS=4.1.012"},
        {"COPIAS_ETIQUETAS_ROMANEO", "DATOS=2"},         {"TPV_SUCURSAL", "DATOS=0003"},
        {"CUENTACONSUMIDORFINAL", "DATOS=CLI00009"},     {"RUTAIMAGENES", "DATOS=Imagenes\\ImagenesWeb\\"},
        {"CFGFECHAINICIOEFACARCA", "DATOS=01/12/2024"},  {"ORLOCORE_IDBASE", "DATOS=43"},
        {"COLOR_ART_VERDE AGUA", "DATOS=VERDE AGUA"},    {"CFONDO", "DATOS=16774118"},
        {"CLETRA", "DATOS=0"},                           {"LIMITECREDITOSOLOAVISO", "DATOS=NO"},
    };
    for (const auto& e : esperados) EXPECT_EQ(Valor(e.clave), e.valor) << e.clave;
    EXPECT_EQ(Texto(QStringLiteral("SELECT VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'CFG_GRIDART_VENDEDOR1'")), "100|200|300|");
}

// The secrets of a clerk's desk come through the server's function, to its clerks, supervisors
// and administrators alike; a secret no desk reads comes to none, nor does the approval key's
// constant, and no clerk reads a secret's row.
TEST_F(AjustesEnServidor, CadaSecretoSoloAQuienLoLee) {
    const struct {
        const char* clave;
        bool entregado;
    } secretos[] = {
        {"POINT_TOKEN", true},       {"WS_PRODUCTINFO_API_KEY", true}, {"TPV_PASSWORD", true},   {"PASSWORDRENTAS", true},
        {"EMAIL_PASSWORD", true},    {"EMAIL_AUTOMATICO_PASSWORD", true},
        {"GRPASS", false},           {"GRPASS1", false},               {"GRP_PASSWORD", false},  {"OTRO_TOKEN", false},
        {"SAT_API_KEY", false},      {"CONSTANTEAUTORIZACION", false},
    };
    QStringList filas;
    for (const auto& s : secretos)
        filas << QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', 'secreto-%1')").arg(QString::fromLatin1(s.clave));
    Admin(filas);
    for (const auto& [usuario, clave] : {std::pair{"VENDEDOR1", kClaveCajero}, std::pair{"SUPERVISOR", kClaveSupervisor}, std::pair{"DEMO", "demo"}}) {
        Conexion c;
        Entra(c, usuario, clave);
        for (const auto& s : secretos) {
            const QString k = QString::fromLatin1(s.clave);
            for (const QString& escrita : {k, k.toLower() + QStringLiteral("  ")}) {
                QSqlQuery q(c.bd());
                ASSERT_TRUE(q.exec(QStringLiteral("SELECT VALOR FROM zq_ajuste_de_trabajo('%1')").arg(escrita)));
                EXPECT_EQ(q.next() ? q.value(0).toString() : QString(), s.entregado ? QStringLiteral("secreto-") + k : QString())
                    << usuario << " " << escrita.toStdString();
            }
        }
        if (QString::fromLatin1(usuario) != u"DEMO")
            EXPECT_EQ(ValorDe(c, QStringLiteral("SELECT count(*) FROM TA_CONFIGURACION WHERE strpos(VALOR::text COLLATE \"C\", 'secreto-') = 1")),
                      "0")
                << usuario;
    }
    // The desk's own reads on the clerk's login.
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    EXPECT_EQ(Cfg(QStringLiteral("PasswordRentas")), "secreto-PASSWORDRENTAS");
    EXPECT_EQ(Cfg(QStringLiteral("TPV_PASSWORD")), "secreto-TPV_PASSWORD");
    EXPECT_EQ(Cfg(QStringLiteral("grpass1")), " ");
}

}  // namespace
