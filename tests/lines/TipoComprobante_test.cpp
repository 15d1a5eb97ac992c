// Document-type code and flags, the electronic point of sale, the stock-exit rule and the
// family rules, on a real database.
#include "access/Configuracion.h"
#include "common/BaseDePrueba.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lines/TipoComprobante.h"
#include "platform/utilidades/Identidad.h"

namespace {

// The code stands behind thirty blanks, so Entrada("Caption", "FC") gives the caption, the gap and
// then FC, and FNTC has to find it there. An empty code leaves a text that ends in blanks.
QString Entrada(const char* caption, const char* codigo) {
    return QString::fromUtf8(caption) + QString(30, u' ') + QString::fromUtf8(codigo);
}

// What a window keeps for the family rules; the rules read and set it in place.
struct FamiliaDePrueba : BloqueosLineas {
    QString tipo, cuenta, mCuentaCtroDist;
    bool mNPReposicionFiltro = false, mMarkUpBase = false, mNotasPedidoCD = false, mCuentaProveedor = false;
    bool mErrorValidacion = false;
    // Builds a new EstadoFamilia for each call from the fields kept here. The initialisers go by
    // position and the last four are all bool, so a swapped pair would still compile and test the
    // wrong flag.
    void Valida(FlexGrid& g, int fila) {
        EstadoFamilia e{*this, tipo, cuenta, mCuentaCtroDist, mNPReposicionFiltro, mMarkUpBase, mNotasPedidoCD, mCuentaProveedor};
        ValidaFamilia(g, fila, e);
        // The error mark lives in the temporary state, not among the fields handed in, so it has
        // to be copied out before that state ends. A later call overwrites it.
        mErrorValidacion = e.mErrorValidacion;
    }
};

class Tipos : public BaseDePrueba {
protected:
    // Both texts go through one two-argument arg(), which fills the marks in a single pass, so a
    // "%" inside the value is not taken for another mark.
    void Ajuste(const char* clave, const char* valor) {
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(QString::fromUtf8(clave), QString::fromUtf8(valor)));
    }
    // The flags and points of sale a window keeps, read and set in place.
    struct TipoDePrueba {
        bool mFacturaContado = false, mFacturaYRemito = false, mFacturaAnticipo = false, mRemitoTransporte = false,
             mSucursal9999 = false, mRemitoTR = false, mCpteElectronico = false, mSoloRemitos = false;
        QString mSucursalElectronica, mSucursalActual, mSucursalElegida;
        // The order must follow the fields of EstadoTipoComprobante: eight flags, then three
        // points of sale. The result refers to this object's fields, so a value written to valores
        // later is seen through estado.
        EstadoTipoComprobante Estado() {
            return {mFacturaContado, mFacturaYRemito, mFacturaAnticipo, mRemitoTransporte, mSucursal9999, mRemitoTR,
                    mCpteElectronico, mSoloRemitos, mSucursalElectronica, mSucursalActual, mSucursalElegida};
        }
    } valores;
    // Declared after valores because members are initialised in the order of declaration, and
    // Estado() needs the fields to exist already.
    EstadoTipoComprobante estado = valores.Estado();
};

TEST_F(Tipos, CodigoYBanderasDeCadaEntrada) {
    ClsCmnCptes cptes;
    // Each row gives the code behind the gap, the type expected back and the one flag expected on;
    // an empty flag means none. For example "fc-r" must give FC with mFacturaYRemito, so lower
    // case is accepted and the suffix is cut off.
    const struct {
        const char* codigo;
        const char* tc;
        const char* bandera;
    } casos[] = {
        {"FC", "FC", ""},         {"nc", "NC", ""},       {"NCFP", "NCFP", ""},      {"ND", "ND", ""},
        {"RM", "RM", ""},         {"FP", "FP", ""},       {"NP", "NP", ""},          {"TK", "TK", "contado"},
        {"TKFC", "TKFC", ""},     {"PR", "PR", ""},       {"REC", "REC", ""},        {"FC-C", "FC", "contado"},
        {"fc-r", "FC", "yremito"}, {"RM-F", "RM", "yremito"}, {"FC-A", "FC", "anticipo"}, {"RM-T", "RM", "transporte"},
        {"RM-O", "RM", "remitotr"}, {"RM-C", "RM", "9999"}, {"FP-C", "FP", "9999"},    {"XX", "", ""},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        estado.mFacturaContado = estado.mFacturaYRemito = estado.mRemitoTR = true;  // the call clears them first
        // Set again for each row, because the 9999 rows overwrite it and the next row would
        // otherwise start from their value.
        QString sucursal = QStringLiteral("0001");
        const QString tc = FNTC(Entrada("Caption", c.codigo), QString(), estado, cptes, sucursal);
        EXPECT_EQ(tc, QString::fromUtf8(c.tc)) << c.codigo;
        const QString b = QString::fromUtf8(c.bandera);
        // Each flag is compared with its name in the row, so a row proves both that its own flag
        // is on and that the other five are off.
        EXPECT_EQ(estado.mFacturaContado, b == u"contado") << c.codigo;
        EXPECT_EQ(estado.mFacturaYRemito, b == u"yremito") << c.codigo;
        EXPECT_EQ(estado.mFacturaAnticipo, b == u"anticipo") << c.codigo;
        EXPECT_EQ(estado.mRemitoTransporte, b == u"transporte") << c.codigo;
        EXPECT_EQ(estado.mRemitoTR, b == u"remitotr") << c.codigo;
        EXPECT_EQ(estado.mSucursal9999, b == u"9999") << c.codigo;
        // Only RM-C and FP-C replace the point of sale passed in; the other rows must hand back
        // 0001 untouched.
        EXPECT_EQ(sucursal, b == u"9999" ? u"9999" : u"0001") << c.codigo;
        EXPECT_FALSE(estado.mCpteElectronico);
        EXPECT_FALSE(cptes.esElectronica);
    }
    // No entry selected, and "Remito p/Transporte" leaves the delivery-note desk on.
    EXPECT_TRUE(estado.mSoloRemitos);
    QString s;
    EXPECT_EQ(FNTC(QString(), QString(), estado, cptes, s), QString());
}

// Codes whose capitals are not plain ASCII go through the case-blind comparison: the Kelvin
// sign reads as a K, and the code comes back as written in capitals.
TEST_F(Tipos, CodigoConLetrasFueraDeAscii) {
    ClsCmnCptes cptes;
    const struct {
        const char* codigo;
        const char* tc;
    } casos[] = {
        {"T\u212A", "T\u212A"}, {"t\u212Afc", "T\u212AFC"}, {"F\u00C7", ""}, {"\u00F1p", ""}, {"RE\u00C7", ""}, {"rEc", "REC"},
    };
    for (const auto& c : casos) {
        QString sucursal = QStringLiteral("0001");
        const QString tc = FNTC(Entrada("Caption", c.codigo), QString(), estado, cptes, sucursal);
        EXPECT_EQ(tc, QString::fromUtf8(c.tc)) << c.codigo;
        // Only the plain "TK" is a cash ticket.
        EXPECT_FALSE(estado.mFacturaContado) << c.codigo;
    }
}

TEST_F(Tipos, PuntoDeVentaElectronico) {
    // Fixes the computer name, since it forms the end of the key PV_EFACTURA_CAJA1 used further
    // down; the machine's real name would never match that row.
    identidad::FijaNombreEquipo(QStringLiteral("CAJA1"));
    Ejecuta("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, PDV, USAEFC) VALUES ('U1', 'Con', '3', 'SI')");
    // The 8 must not turn up in any result: with USAEFC at NO the unit is passed over and the
    // lookup goes on to the settings.
    Ejecuta("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, PDV, USAEFC) VALUES ('U2', 'Sin', '8', 'NO')");
    ClsCmnCptes cptes;
    const auto llama = [&](const char* codigo, const char* unidad, QString& suc) {
        return FNTC(Entrada("E-Factura", codigo), QString::fromUtf8(unidad), estado, cptes, suc);
    };
    // Unit: padded as the settings, the box being the document's key.
    QString suc = QStringLiteral("0001");
    // The blanks around U1 are ignored, and its PDV of 3 comes back padded to four digits as 0003.
    EXPECT_EQ(llama("EFC", " U1 ", suc), u"FC");
    EXPECT_EQ(suc, u"0003");
    EXPECT_TRUE(cptes.esElectronica);
    EXPECT_TRUE(estado.mCpteElectronico);
    // None: no point of sale, not electronic.
    suc = QStringLiteral("0001");
    EXPECT_EQ(llama("ENC", "U2", suc), u"NC");
    EXPECT_EQ(suc, u"0001");
    EXPECT_FALSE(cptes.esElectronica);
    // The two marks part here: the code alone turns mCpteElectronico on, while esElectronica also
    // needs a point of sale to have been found.
    EXPECT_TRUE(estado.mCpteElectronico);
    // Company setting, padded; the computer's own setting comes first.
    Ajuste("PV_EFACTURA", "5");
    EXPECT_EQ(llama("END", "U2", suc), u"ND");
    EXPECT_EQ(suc, u"0005");
    // The general row with 5 is still in the table, so getting 0007 shows which of the two
    // settings wins.
    Ajuste("PV_EFACTURA_CAJA1", "7");
    EXPECT_EQ(llama("EFC", "U2", suc), u"FC");
    EXPECT_EQ(suc, u"0007");
    // Chosen through the menu: shown, while the electronic one is kept.
    valores.mSucursalElegida = QStringLiteral("0020");
    // The choice was written to valores, and it reaches the call only because estado refers to
    // those fields.
    EXPECT_EQ(llama("EFC", "U2", suc), u"FC");
    EXPECT_EQ(suc, u"0020");
    EXPECT_EQ(estado.mSucursalElectronica, u"0007");
    // Another type afterwards: flags cleared, the current point of sale kept.
    EXPECT_EQ(FNTC(Entrada("Factura", "FC"), QString(), estado, cptes, suc), u"FC");
    EXPECT_FALSE(cptes.esElectronica);
    EXPECT_EQ(estado.mSucursalActual, u"0020");
}

TEST_F(Tipos, EgresoDeStock) {
    // Origin key, origin type and own type feed the rule together with otDescarga. Without an
    // origin the type decides: NC, NCFP and NP take no stock out, while RM, ND, FP, PR and FC do.
    const struct {
        const char* tc;
        const char* origen;
        const char* tipoOrigen;
        const char* propio;
        // Counts only for an origin of type OT with a key: the FC row from OT gives false when
        // this is on and true when it is off.
        bool otDescarga;
        bool esperado;
    } casos[] = {
        {"RM", "", "", "RM", false, true},        {"nc", "", "", "NC", false, false},
        {"NCFP", "", "", "NCFP", false, false},   {"ND", "", "", "ND", false, true},
        {"FP", "", "", "FP", false, true},        {"NP", "", "", "NP", false, false},
        {"PR", "", "", "PR", false, true},        {"FC", "", "", "FC", false, true},
        {"FC", "0001000001R", "RM", "FC", false, true},   // "DescargaStockRemitos" not set
        {"FC", "0001000001R", "NP", "FC", false, true},
        {"FC", "0001000001R", "OT", "FC", true, false},
        {"FC", "0001000001R", "OT", "FC", false, true},
        {"TK", "   ", "OT", "TK", true, true},          // no origin key
    };
    for (const auto& c : casos) {
        const OrigenDelDocumento o{QString::fromUtf8(c.origen), QString::fromUtf8(c.tipoOrigen), QString::fromUtf8(c.propio), c.otDescarga};
        EXPECT_EQ(EsEgresoStock(QString::fromUtf8(c.tc), o), c.esperado) << c.tc << " " << c.tipoOrigen;
    }
    // Added after the loop on purpose, since the row with an RM origin expects the setting to be
    // missing. From here an invoice that comes from a delivery note no longer takes stock out.
    Ajuste("DESCARGASTOCKREMITOS", "SI");
    EXPECT_FALSE(EsEgresoStock(QStringLiteral("FC"), {QStringLiteral("0001000001R"), QStringLiteral("RM"), QStringLiteral("FC"), false}));
    // Same setting and origin type but no origin key, so the document counts as having no origin
    // and the exit stands.
    EXPECT_TRUE(EsEgresoStock(QStringLiteral("FC"), {QString(), QStringLiteral("RM"), QStringLiteral("FC"), false}));
}

TEST_F(Tipos, FamiliasYMarkUp) {
    // A markup of 0 means none of its own, so the parent's is used: 0102 takes 25 from 010.
    // Likewise 0203 falls back to 02 and gets -3, which shows that a negative value counts as set.
    Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('0102', 'HIJA', 0)");
    Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('010', 'PADRE', 25)");
    Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('0203', 'SIN PADRE', 0)");
    Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('02', 'NEGATIVA', -3)");
    // The doubled quote stores the code O'X, so the lookup below has to cope with a quote inside a
    // family code.
    Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('O''X', 'COMILLA', 12.5)");
    const struct {
        const char* familia;
        double mk;
    } casos[] = {{"0102", 25}, {"010", 25}, {"0203", -3}, {"9999", 0}, {"", 0}, {"O'X", 12.5}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(MarkUpFamilia(QString::fromUtf8(c.familia)), c.mk) << c.familia;

    FlexGrid g(4, ColArt::Cantidad_Columnas);
    g.SetTextMatrix(1, ColArt::Familia, QStringLiteral("0102"));
    FamiliaDePrueba e;
    e.tipo = QStringLiteral("FC");
    e.mMarkUpBase = true;
    e.Valida(g, 1);
    EXPECT_EQ(g.TextMatrix(1, ColArt::MarkUpFamilia), u"25");
    e.tipo = QStringLiteral("NC");
    // Emptied first, or the 25 written by the FC pass would still be there and the check could not
    // tell whether the NC pass wrote anything.
    g.SetTextMatrix(1, ColArt::MarkUpFamilia, QString());
    e.Valida(g, 1);
    EXPECT_EQ(g.TextMatrix(1, ColArt::MarkUpFamilia), QString());
}

TEST_F(Tipos, MezclaDeFamiliasEnPedidoAlCentro) {
    // Codes that differ only in the last two of eight digits may share an order, as 01020304 and
    // 01020399. A difference in the first four is refused, and so is 010203 beside 0102, although
    // one begins with the other. A row without a family does not count.
    const struct {
        const char* a;
        const char* b;
        bool rechaza;
    } casos[] = {{"01020304", "01020399", false}, {"0102", "0102", false}, {"0102", "0103", true},
                 {"01020304", "01030304", true}, {"", "0102", false}, {"010203", "0102", true}};
    for (const auto& c : casos) {
        // A new script for each row, so the number of boxes shown is that of this row alone.
        dlg::Guion g2;
        FlexGrid g(3, ColArt::Cantidad_Columnas);
        g.SetTextMatrix(1, ColArt::Familia, QString::fromUtf8(c.a));
        g.SetTextMatrix(2, ColArt::Familia, QString::fromUtf8(c.b));
        FamiliaDePrueba e;
        e.tipo = QStringLiteral("NP");
        // Blanks and lower case are deliberate: " cd01 " must still be recognised as the centre's
        // account CD01.
        e.cuenta = QStringLiteral(" cd01 ");
        e.mCuentaCtroDist = QStringLiteral("CD01");
        e.mNPReposicionFiltro = true;
        e.Valida(g, 2);
        EXPECT_EQ(e.mErrorValidacion, c.rechaza) << c.a << " " << c.b;
        // This field comes from BloqueosLineas, which Valida passes as *this, so it can be read
        // here without being copied back.
        EXPECT_EQ(e.mCancelaReposicion, c.rechaza);
        EXPECT_EQ(g2.mostrados().size(), c.rechaza ? 1 : 0);
        if (c.rechaza)
            EXPECT_EQ(g2.textos()[0],
                      u"La configuracion del sistema le impide mezclar Familias en la misma Nota de Pedido al Centro de Distribucion");
        // Another account, or the filter off: no check.
        e = FamiliaDePrueba{};
        e.tipo = QStringLiteral("NP");
        e.cuenta = QStringLiteral("OTRA");
        e.mCuentaCtroDist = QStringLiteral("CD01");
        e.mNPReposicionFiltro = true;
        e.Valida(g, 2);
        EXPECT_FALSE(e.mErrorValidacion);
        // No centre account set: an empty or blank account box is not the centre's.
        for (const char* centro : {"", " "})
            for (const char* cuenta : {"", "  "}) {
                // Starts from a clean state, as the flags left by an earlier pass could pass for a
                // result of this one. Two blank accounts are equal once trimmed, so without a rule
                // of its own the pair 0102 and 0103 would be refused here.
                e = FamiliaDePrueba{};
                e.tipo = QStringLiteral("NP");
                e.cuenta = QString::fromUtf8(cuenta);
                e.mCuentaCtroDist = QString::fromUtf8(centro);
                e.mNPReposicionFiltro = true;
                e.Valida(g, 2);
                EXPECT_FALSE(e.mErrorValidacion) << c.a << " " << c.b << " [" << cuenta << "][" << centro << "]";
            }
    }
}

}  // namespace
