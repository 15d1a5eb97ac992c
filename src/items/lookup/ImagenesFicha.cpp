/*
 * Reads one article row and turns it into the finished texts of a detail panel, plus the path of a
 * thumbnail. MuestraFichaArticulo does the reading, with extra lookups for brand and supplier, and
 * calls RutaMiniatura only when the row holds a picture path. The file itself is not touched
 * there: the path goes back in DatosFicha, and CargaMiniatura later decides whether it can be
 * shown. No state is kept between calls, so each result depends on its arguments and on the
 * database.
 */
#include "items/lookup/ImagenesFicha.h"

#include <QFileInfo>
#include <QImage>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "items/info/Rt_ImgThumbs.h"
#include "platform/utilidades/Utilidades.h"

namespace ficha {

namespace {
const QString kLinea = QStringLiteral("\r\n");
const QString kGuiones = QString(52, u'-');

// Covers both an invalid QVariant and a Null one; an empty string is neither and counts as a
// value.
bool EsNulo(const QVariant& v) { return !v.isValid() || v.isNull(); }
// A text as VB's "&" joins it: Null is empty.
QString T(const Recordset& rs, const char* campo) { return Utilidades::ValorCampoTexto(rs.Campo(QLatin1String(campo))); }
}  // namespace

// Only builds the name and does not check that the file exists. The subfolder is appended
// directly, so the resolved folder has to end in a separator: "C:\Img\" in catalogue mode gives
// "C:/Img/thumbs4/" plus the file name.
QString RutaMiniatura(const QString& carpetaImagenes, const QString& codigo, bool catalogo) {
    // Stored settings name folders with "\": they are folders here too.
    const QString carpeta = ResuelveRutaImagen(carpetaImagenes).replace(u'\\', u'/');
    if (carpeta.isEmpty()) return QString();
    return carpeta + (catalogo ? QStringLiteral("thumbs4/") : QStringLiteral("thumbs3/")) + NombreArchivoSeguro(codigo) +
           QStringLiteral(".bmp");
}

QPixmap CargaMiniatura(const QString& ruta) {
    // Accepts the empty path that an article without a picture carries, so callers can pass
    // `miniatura` on untested.
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) return QPixmap();
    return QPixmap::fromImage(LeeImagen(ruta));
}

DatosFicha MuestraFichaArticulo(const QString& codigo, Uso uso, bool catalogo, const QString& carpetaImagenes) {
    DatosFicha f;
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("select * from v_ma_articulos where idarticulo = ") + db.SQLValue(Utilidades::AjustaLargo(codigo, 25));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    // Covers both a failed opening and an unknown code. The caller gets the defaults, with
    // `encontrado` false, and must test that before using the texts.
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        return f;
    }
    f.encontrado = true;
    f.oculto = codigo;
    // Tells only that a path is stored; the thumbnail is then located by code, not by that path.
    f.conImagen = !T(rs, "RutaImagen").isEmpty();
    if (f.conImagen) f.miniatura = RutaMiniatura(carpetaImagenes, codigo, catalogo);
    f.descripcion = T(rs, "Descripcion");

    const QVariant base = rs.Campo(QStringLiteral("IdUnidad"));
    // Sales has no unit field of its own and takes the base unit. For purchases, UD_CPRA "CJ "
    // shows "CJ", while a Null one with IdUnidad "UN" shows "UN".
    const QVariant propia = uso == Uso::Compras ? rs.Campo(QStringLiteral("UD_CPRA"))
                            : uso == Uso::Stock ? rs.Campo(QStringLiteral("UD_STOCK"))
                                                : base;
    // The caller's own unit when set; the base unit when it is Null (an empty one stays empty).
    f.unidad = (EsNulo(propia) ? Utilidades::ValorCampoTexto(base) : Utilidades::ValorCampoTexto(propia)).trimmed();

    // The lines end in CR LF and a row of 52 dashes closes each section. Null fields become empty
    // lines, so the layout stays the same.
    f.notas = T(rs, "Descripcion") + kLinea + T(rs, "Descripabrev") + kLinea + kGuiones + kLinea + T(rs, "notas") + kLinea +
              kGuiones + kLinea + T(rs, "Observaciones") + kLinea + kGuiones + kLinea;

    // A Null brand or supplier code cannot be looked up: that block stays empty.
    const QVariant tipo = rs.Campo(QStringLiteral("idTipo"));
    // Presentation and bar code belong to this block too, so a Null idTipo leaves them out along
    // with the brand.
    if (!EsNulo(tipo)) {
        const QString marca = db.DatosTabla(QStringLiteral("v_ta_tipoarticulo"), Utilidades::AjustaLargo(tipo.toString(), 4),
                                            QStringLiteral("Descripcion"), QStringLiteral("idTipo"))
                                  .toString();
        f.datos = QStringLiteral("Presentación: ") + T(rs, "Presentacion") + kLinea + QStringLiteral("Marca...........: ") + marca +
                  kLinea + QStringLiteral("Cod. Barra....: ") + T(rs, "codigobarra").trimmed();
    }
    const QVariant cuenta = rs.Campo(QStringLiteral("CuentaProveedor"));
    // Stays false when the supplier is Null or has no value in ma_cuentasAdic, and the panel then
    // says "NO".
    bool compartido = false;
    if (!EsNulo(cuenta)) {
        const QString nombre =
            db.DatosTabla(QStringLiteral("ma_cuentas"), cuenta.toString(), QStringLiteral("Descripcion"), QStringLiteral("codigo"))
                .toString();
        // The name is cut to 18 characters for the label; the account code is shown whole.
        f.masDatos = QStringLiteral("Cod. Prov......: ") + cuenta.toString() + kLinea + QStringLiteral("Nombre Prov.: ") +
                     nombre.left(18) + kLinea + QStringLiteral("Art. Prov........: ") + T(rs, "CodigoArtProveedor").trimmed();
        const QString marca = db.DatosTabla(QStringLiteral("ma_cuentasAdic"), cuenta.toString(), QStringLiteral("ProveedorCompartido"),
                                            QStringLiteral("codigo"))
                                  .toString()
                                  .trimmed();
        compartido = !marca.isEmpty() && ValorBooleano(marca);
    }
    // Built whatever the brand and supplier hold. The unit here is the base IdUnidad, which can
    // differ from `unidad` above.
    f.masDatos2 = QStringLiteral("Ud. Medida...: ") + T(rs, "IdUnidad").trimmed() + kLinea + QStringLiteral("Compartido....: ") +
                  (compartido ? QStringLiteral("SI") : QStringLiteral("NO")) + kLinea + QStringLiteral("Ubicacion...: ") +
                  T(rs, "ubicacion_habitual").trimmed();
    db.CierraRecordset(rs);
    return f;
}

}  // namespace ficha
