/*
 * Gives stock articles their pictures in two batch runs, one from bitmaps already in the picture
 * folder and one from an HTTP service. Both walk a recordset of articles that are not suspended,
 * check that the code can serve as a file name, obtain a QImage and hand it to the same
 * registering step, which saves the JPG, registers it and then updates the article row. The click
 * handlers stand in front of the runs and check rights, access code or service address first. A
 * failing article is noted in the Resultado and the walk goes on. The picture folder setting is
 * read once per run, so a change made meanwhile counts from the next run.
 */
#include "items/lookup/ImagenesArticulos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QUrl>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "items/info/Rt_ImgThumbs.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/dialogos/DialogosClave.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/appearance/Dll_Display.h"

namespace imagenes {

namespace {

// Relative and with backslashes, as the setting stores it; CarpetaLocal turns it into a usable
// path.
const QString kCarpetaPorDefecto = QStringLiteral("Imagenes\\ImagenesWeb\\");

// The banner of a run, opened on the first article and always closed.
class Cartel {
public:
    // Opens the banner on the first call, so a run that finds no articles never shows one. An
    // invalid `l3`, the default, selects the two-line form.
    void Muestra(const QVariant& l1, const QVariant& l2, const QVariant& l3 = QVariant()) {
        if (!abierto_) gDisplay().CartelInicio(QStringLiteral("Cargando"), false);
        abierto_ = true;
        bool cancelado = false;
        if (l3.isValid()) gDisplay().CartelMostrar(cancelado, l1, l2, l3);
        else gDisplay().CartelMostrar(cancelado, l1, l2);
    }
    // Runs when the run's function is left by whatever way, so no exit path needs its own close.
    ~Cartel() {
        if (abierto_) gDisplay().CartelCerrar();
    }

private:
    bool abierto_ = false;
};

// Saves the picture as the article's ".jpg" in one step: a failed write leaves no half file.
bool GuardaJpg(const QImage& imagen, const QString& ruta) {
    // QSaveFile writes to a temporary file and puts it in place of the target only in commit().
    // Cancelling therefore keeps an earlier JPG of the same article intact.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || !imagen.save(&f, "JPG", 90)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// Registers the picture of one article and writes it into its row. `idArticulo` is the code as
// the row holds it; the files use the trimmed code.
bool Registra(const QImage& imagen, const QString& carpetaImagenes, const QString& idArticulo, const Vista& vista) {
    // The preview comes before the save, so a picture that later fails to register has still been
    // shown.
    if (vista.muestra) vista.muestra(QPixmap::fromImage(imagen));
    const QString codigo = idArticulo.trimmed();
    // The code passes through NombreArchivoSeguro here, while the source bitmap is looked up under
    // the plain trimmed code.
    const QString destino = CarpetaLocal(carpetaImagenes) + NombreArchivoSeguro(codigo) + QStringLiteral(".jpg");
    if (!GuardaJpg(imagen, destino)) return false;
    QString carpeta = carpetaImagenes, guardada;
    // Works on a copy of the folder and gets back in `guardada` the path to store. The row is
    // touched last: if saving or registering fails, it keeps its former RutaImagen.
    if (!CargaImagenArticulo(carpeta, destino, codigo, 0, guardada, true)) return false;
    DB_Dll& db = gDB();
    // The WHERE uses the code exactly as it was read, untrimmed, so that it matches the stored
    // key. Imagen is set to NULL in the same statement, leaving RutaImagen as the reference to the
    // picture.
    return db.EjecutaConsultaSQL(QStringLiteral("UPDATE V_MA_ARTICULOS SET Imagen = NULL, desdetrigger = 1, RutaImagen = ") +
                                 db.SQLValue(guardada) + QStringLiteral(" WHERE IDARTICULO = ") + db.SQLValue(idArticulo));
}

// Keeps the opening arguments of both runs in one place. It reports nothing back, so the loops
// test State() before they read a row.
void Abre(QString sql, Recordset& rs) { gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true); }

}  // namespace

// Judges the trimmed code, so callers must build paths from the trimmed code too. "A.1" passes;
// "A..1", "A/1" and "C:1" do not.
bool CodigoSeguro(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c.contains(u'/') || c.contains(u'\\') || c.contains(QLatin1String("..")) || c.contains(u':')) return false;
    for (const QChar ch : c)
        if (ch.category() == QChar::Other_Control) return false;
    return true;
}

QString LeeCarpetaImagenes() {
    QString carpeta = Cfg(QStringLiteral("RutaImagenes")).trimmed();
    if (carpeta.isEmpty()) {
        GrabaDfg(QStringLiteral("RutaImagenes"), kCarpetaPorDefecto, QString(), false, QStringLiteral("DATOS"), true, false);
        // Read again after the write, so the caller gets what the setting now holds and not an
        // assumed default.
        carpeta = Cfg(QStringLiteral("RutaImagenes")).trimmed();
    }
    return carpeta;
}

QString CarpetaLocal(const QString& carpetaImagenes) {
    QString c = carpetaImagenes;
    // Separators are unified before the absolute test and the join. "Imagenes\ImagenesWeb\"
    // becomes "Imagenes/ImagenesWeb/" and then gets the base folder in front.
    c.replace(u'\\', u'/');
    // Under the program folder while it may be written, else under the data folder.
    if (!QDir::isAbsolutePath(c)) c = Utilidades::ConBarraFinal(rutas::CarpetaBaseDeRelativa(c)) + c;
    // The final slash is part of the contract: callers append the file name directly.
    return Utilidades::ConBarraFinal(c);
}

// Looks up the logged user by NOMBRE in TA_USUARIOS on each call, so a changed right counts at the
// next click.
bool EsAdministrador() {
    const QVariant admin = gDB().DatosTabla(QStringLiteral("TA_USUARIOS"), gUsuarioLogeado, QStringLiteral("Administrador"),
                                            QStringLiteral("NOMBRE"), 8, QString(), true, true);
    return ValorBooleano(admin.toString());
}

bool PideClaveAvanzado() {
    const QString clave = Cfg(kClaveAcceso).trimmed();
    // Refused before anything is asked: with no code configured there is nothing an answer could
    // match.
    if (clave.isEmpty()) {
        dlg::MsgBox(QStringLiteral("La clave de acceso de \"Avanzado\" no está configurada: un administrador debe cargarla en "
                                   "el ajuste \"") + kClaveAcceso + QStringLiteral("\"."),
                    dlg::vbExclamation, QStringLiteral("Clave"));
        return false;
    }
    const QString respuesta =
        dlg::InputBoxClave(QStringLiteral("Ingrese la clave"), QStringLiteral("Clave")).trimmed();
    return !respuesta.isEmpty() && respuesta.compare(clave, Qt::CaseInsensitive) == 0;
}

Resultado AsignaImagenesDesdeBitmaps(const Vista& vista) {
    Resultado r;
    const QString carpeta = LeeCarpetaImagenes();
    const QString local = CarpetaLocal(carpeta);
    Recordset rs;
    Abre(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE SUSPENDIDO=0 AND SUSPENDIDOV=0 ORDER BY IDARTICULO"), rs);
    Cartel cartel;
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString id = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IDARTICULO")));
        const QString codigo = id.trimmed();
        // Counted before the checks, so `recorridos` can exceed registered plus skipped: blank
        // codes and articles without a bitmap appear in neither list.
        ++r.recorridos;
        cartel.Muestra(QStringLiteral("Cargando"), codigo);
        if (codigo.isEmpty()) continue;
        // Has to precede the path below, because the code goes into it unchanged and the file
        // found there is deleted after a successful run.
        if (!CodigoSeguro(codigo)) {
            r.omitidos << codigo;
            continue;
        }
        const QString origen = local + codigo + QStringLiteral(".bmp");
        // Having no bitmap is the ordinary case and not a failure, so the article is not listed as
        // skipped.
        if (!QFileInfo(origen).isFile()) continue;
        // Each article loads its own picture: an unreadable file never passes on the last one.
        const QImage imagen = LeeImagen(origen);
        if (imagen.isNull()) {
            r.omitidos << codigo;
            continue;
        }
        // On failure the bitmap stays where it is, and the next run tries the article again.
        if (!Registra(imagen, carpeta, id, vista)) {
            r.omitidos << codigo;
            continue;
        }
        // The bitmap goes once its picture is safe under the article's name.
        QFile::remove(origen);
        r.registrados << codigo;
    }
    gDB().CierraRecordset(rs);
    return r;
}

void cmdAsignarImagenes_Click(const Vista& vista) {
    // The right is tested first, so a user without it is never asked for the code.
    if (!EsAdministrador() || !PideClaveAvanzado()) return;
    AsignaImagenesDesdeBitmaps(vista);
    // Both callbacks of Vista are optional, hence the test. The preview is hidden before the
    // message box, which holds the flow until it is answered.
    if (vista.oculta) vista.oculta();
    dlg::MsgBox(QStringLiteral("Finalizado"), dlg::vbOKOnly);
}

OpcionesDescarga OpcionesDeDescarga() {
    OpcionesDescarga o;
    o.base = Cfg(kUrlServicio).trimmed();
    // 30000 ms is 30 seconds for one request, not for the whole run.
    o.esperas.totalMs = 30000;
    return o;
}

QUrl UrlImagen(const QString& base, const QString& codigoBarra) {
    // Encoding keeps a bar code within one path segment: "12/3" gives "12%2F3.png" after the base.
    // The base is joined as it stands, so it must bring its own final slash.
    return QUrl(base + QString::fromLatin1(QUrl::toPercentEncoding(codigoBarra.trimmed())) + QStringLiteral(".png"));
}

Resultado DescargaImagenes(const OpcionesDescarga& opciones, const Vista& vista) {
    Resultado r;
    const QString carpeta = LeeCarpetaImagenes();
    // QSaveFile does not create folders, so without this the first download into a new folder
    // could not be saved.
    QDir().mkpath(CarpetaLocal(carpeta));
    Recordset rs;
    Abre(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE CODIGOBARRA<>'' AND SUSPENDIDO=0 AND SUSPENDIDOV=0"), rs);
    Cartel cartel;
    const int total = rs.RecordCount();
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString id = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IDARTICULO")));
        const QString codigo = id.trimmed();
        const QString barra = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("CODIGOBARRA"))).trimmed();
        ++r.recorridos;
        cartel.Muestra(QStringLiteral("Descargando"), QString::number(rs.AbsolutePosition()) + QStringLiteral(" de ") + QString::number(total),
                       barra);
        // The query compares the stored bar code, while this tests the trimmed one. Here a blank
        // code or bar code does count as skipped, unlike in the bitmap run.
        if (!CodigoSeguro(codigo) || barra.isEmpty()) {
            r.omitidos << codigo;
            continue;
        }
        http::Peticion p;
        p.metodo = "GET";
        p.url = UrlImagen(opciones.base, barra);
        p.esperas = opciones.esperas;
        // Caps the answer's size; the default in OpcionesDescarga is 8 MiB, 8388608 bytes.
        p.limiteRespuesta = opciones.limiteBytes;
        const http::Respuesta respuesta = http::Envia(p);
        // Declared inside the loop, so it starts null for each article. Another status or an
        // unreadable body leaves it null and the article is skipped.
        QImage imagen;
        if (respuesta.recibida && respuesta.estado == 200) imagen.loadFromData(respuesta.bytes);
        if (imagen.isNull() || !Registra(imagen, carpeta, id, vista)) {
            r.omitidos << codigo;
            continue;
        }
        r.registrados << codigo;
    }
    gDB().CierraRecordset(rs);
    return r;
}

void cmdDescargar_Click(const Vista& vista) {
    const OpcionesDescarga o = OpcionesDeDescarga();
    const QUrl base(o.base);
    const QString esquema = base.scheme().toLower();
    // Checked once before the run, so a bad setting gives one message and not a failed request per
    // article. An address without a scheme is refused, as is one without a host.
    if (o.base.isEmpty() || !base.isValid() || (esquema != u"http" && esquema != u"https") || base.host().isEmpty()) {
        dlg::MsgBox(QStringLiteral("No está configurada la dirección del servicio de imágenes (") + kUrlServicio + u')',
                    dlg::vbInformation);
        return;
    }
    DescargaImagenes(o, vista);
    if (vista.oculta) vista.oculta();
}

}  // namespace imagenes
