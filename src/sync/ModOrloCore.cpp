// The server companion's launches: ticket request, browser start and the database id prompt.
#include "sync/ModOrloCore.h"

#include <QFileInfo>
#include <QUrl>
#include <exception>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/Lanzador.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTitulo = QStringLiteral("OrloCore");

struct Ajustes {
    QList<QSslCertificate> certificados;
    http::Esperas esperas = orlocore::EsperasPorDefecto();
};

Ajustes& Ajuste() {
    static Ajustes a;
    return a;
}

// Credentials travel only encrypted, or to this same machine.
bool DestinoSeguro(const QUrl& url) {
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https")) return true;
    if (esquema != QLatin1String("http")) return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost");
}

QString NombreSesion() {
    return QFileInfo(identidad::NombreArchivoPrograma()).completeBaseName() + QLatin1Char('|') + gUsuarioLogeado +
           QLatin1Char('|') + identidad::NombreEquipo();
}

QString Pista(int estado) {
    switch (estado) {
        case 400:
            return QStringLiteral("La solicitud llego a OrloCore, pero algun dato enviado no es valido. Revisar nombres de campos y modulo.");
        case 401:
        case 403:
            return QStringLiteral("OrloCore rechazo las credenciales o permisos. Revisar usuario/clave del sistema y credenciales SQL.");
        case 404:
            return QStringLiteral("No existe el endpoint en esa URL. Revisar serverBaseUrl, puerto y que OrloCore tenga publicado POST /api/vb6/auth-ticket.");
        case 405:
            return QStringLiteral("El endpoint existe, pero no acepta POST. Revisar la ruta /api/vb6/auth-ticket en OrloCore.");
        case 428:
            return QStringLiteral("Falta configurar Cfg(\"ORLOCORE_IDBASE\") en este equipo (Id de la base en ORLO_CENTRAL).");
        default: break;
    }
    if (estado >= 500 && estado <= 599)
        return QStringLiteral("OrloCore recibio la solicitud pero fallo del lado servidor. Revisar logs de OrloCore.");
    return QStringLiteral("Revisar respuesta HTTP y logs de OrloCore.");
}

QString Descripcion(const std::exception& e) {
    if (const auto* v = dynamic_cast<const vb::ErrorVB*>(&e)) return v->descripcion;
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

namespace orlocore {
void FijaCertificadosConfiables(const QList<QSslCertificate>& certificados) { Ajuste().certificados = certificados; }
void FijaEsperas(const http::Esperas& esperas) { Ajuste().esperas = esperas; }
http::Esperas EsperasPorDefecto() {
    http::Esperas e;
    e.resolucionMs = 5000;
    e.conexionMs = 5000;
    e.envioMs = 10000;
    e.recepcionMs = 30000;
    e.totalMs = 50000;
    return e;
}
}  // namespace orlocore

QString CodificaUrl(const QString& Texto) {
    QString r;
    for (const char32_t c : Texto.toUcs4()) {
        if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'-' || c == U'.' ||
            c == U'_' || c == U'~') {
            r += QChar(char16_t(c));
        } else if (c == U' ') {
            r += QStringLiteral("%20");
        } else {
            const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
            for (const char b : bytes)
                r += QLatin1Char('%') + QString::number(static_cast<unsigned char>(b), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        }
    }
    return r;
}

QString ExtraeUrlApp(const QString& Texto) {
    const int p = int(Texto.indexOf(QLatin1String("--app="), 0, Qt::CaseInsensitive));
    if (p < 0) return QString();
    QString resto = Texto.mid(p + 6).trimmed();
    if (resto.isEmpty()) return QString();
    if (resto.startsWith(QLatin1Char('"')) || resto.startsWith(QLatin1Char('\''))) {
        const QChar comilla = resto.at(0);
        resto = resto.mid(1);
        const int fin = int(resto.indexOf(comilla));
        if (fin >= 0) resto.truncate(fin);
    } else {
        const int fin = int(resto.indexOf(QLatin1Char(' ')));
        if (fin >= 0) resto.truncate(fin);
    }
    return resto.trimmed();
}

QString ExtraeBaseUrl(const QString& Url) {
    const int p = int(Url.indexOf(QLatin1String("://")));
    if (p < 0) return QString();
    const int barra = int(Url.indexOf(QLatin1Char('/'), p + 3));
    return barra < 0 ? Url : Url.left(barra);
}

QString ExtraeModuloUrl(const QString& Url) {
    const QString base = ExtraeBaseUrl(Url);
    if (base.isEmpty()) return QString();
    QString resto = Url.mid(base.size());
    if (resto.startsWith(QLatin1Char('/'))) resto = resto.mid(1);
    const int pregunta = int(resto.indexOf(QLatin1Char('?')));
    if (pregunta >= 0) resto.truncate(pregunta);
    const int numeral = int(resto.indexOf(QLatin1Char('#')));
    if (numeral >= 0) resto.truncate(numeral);
    return resto.trimmed();
}

QString DescribeErrorTicket(int Estado, const QString& UrlLlamada, const QString& BaseUrl, const QString& Modulo,
                            const QString& ServidorSql, const QString& BaseDatos, const QString& UsuarioSistema,
                            const QString& Respuesta) {
    QStringList l = {QStringLiteral("No se pudo obtener el ticket de OrloCore."),
                     QString(),
                     QStringLiteral("HTTP: ") + QString::number(Estado),
                     QStringLiteral("URL llamada: ") + UrlLlamada,
                     QStringLiteral("URL base: ") + BaseUrl,
                     QStringLiteral("Modulo: ") + Modulo,
                     QStringLiteral("Servidor/Base SQL: ") + ServidorSql + QStringLiteral(" / ") + BaseDatos,
                     QStringLiteral("Usuario sistema: ") + UsuarioSistema,
                     QString(),
                     QStringLiteral("Pista: ") + Pista(Estado)};
    if (!Respuesta.trimmed().isEmpty()) l << QString() << QStringLiteral("Respuesta OrloCore:") << Respuesta;
    return l.join(kCrLf);
}

QString SolicitaTicketOrloCore(const QString& BaseUrl, const QString& Modulo, const QString& ServidorSql,
                               const QString& BaseDatos, const QString& UsuarioSql, const QString& ClaveSql,
                               const QString& UsuarioSistema, const QString& ClaveSistema, const QString& NombreSesion,
                               const QString& IdBaseCentral, bool& PideIdBase, QString& Mensaje) {
    PideIdBase = false;
    const QString direccion = BaseUrl + QStringLiteral("/api/vb6/auth-ticket");
    auto falla = [&](const QString& detalle) {
        Mensaje = QStringLiteral("No se pudo solicitar el ticket a OrloCore.") + kCrLf + QStringLiteral("URL: ") + direccion + kCrLf +
                  QStringLiteral("Modulo: ") + Modulo + kCrLf + QStringLiteral("Base: ") + ServidorSql + QStringLiteral(" / ") +
                  BaseDatos + kCrLf + QStringLiteral("Detalle: ") + detalle;
        return QString();
    };
    const QUrl url(direccion);
    if (!url.isValid() || !DestinoSeguro(url))
        return falla(QStringLiteral("la dirección no usa https; las credenciales no se envían a otro equipo sin cifrar."));

    QStringList campos = {QStringLiteral("servidor=") + CodificaUrl(ServidorSql), QStringLiteral("baseDatos=") + CodificaUrl(BaseDatos),
                          QStringLiteral("usuarioSql=") + CodificaUrl(UsuarioSql), QStringLiteral("passwordSql=") + CodificaUrl(ClaveSql),
                          QStringLiteral("usuarioSistema=") + CodificaUrl(UsuarioSistema),
                          QStringLiteral("passwordSistema=") + CodificaUrl(ClaveSistema), QStringLiteral("modulo=") + CodificaUrl(Modulo)};
    if (!NombreSesion.trimmed().isEmpty()) campos << QStringLiteral("nombreSesion=") + CodificaUrl(NombreSesion);
    if (!IdBaseCentral.trimmed().isEmpty()) campos << QStringLiteral("idBaseCentral=") + CodificaUrl(IdBaseCentral);

    http::Peticion p;
    p.metodo = "POST";
    p.url = url;
    p.cabeceras = {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}, {"Accept", "text/plain"}};
    p.cuerpo = campos.join(QLatin1Char('&'));
    p.esperas = Ajuste().esperas;
    p.certificadosConfiables = Ajuste().certificados;
    const http::Respuesta r = http::Envia(p);
    if (!r.recibida) return falla(r.error);
    if (r.estado < 200 || r.estado >= 300) {
        PideIdBase = r.estado == 428;
        QString respuesta = r.texto.trimmed();
        if (respuesta.size() > 500) respuesta.truncate(500);
        Mensaje = DescribeErrorTicket(r.estado, direccion, BaseUrl, Modulo, ServidorSql, BaseDatos, UsuarioSistema, respuesta);
        return QString();
    }
    return r.texto.trimmed();
}

int AbreEnEdgeApp(const QString& Url) {
    // The shell's codes: above 32 started; 2, the program was not found.
    return LanzaPrograma(ProgramaEdge(), {QStringLiteral("--app=") + Url}) > 0 ? 33 : 2;
}

bool AbreModuloOrloCore(const QString& BaseUrl, const QString& Modulo, const QString& ServidorSql, const QString& BaseDatos,
                        const QString& UsuarioSql, const QString& ClaveSql, const QString& UsuarioSistema,
                        const QString& ClaveSistema, const QString& NombreSesion, const QString& IdBaseCentral,
                        bool& PideIdBase, QString& Mensaje) {
    Mensaje.clear();
    PideIdBase = false;
    try {
        QString base = BaseUrl.trimmed();
        const QString modulo = Modulo.trimmed();
        if (base.endsWith(QLatin1Char('/'))) base.chop(1);
        const std::pair<bool, const char*> faltas[] = {
            {base.isEmpty(), "Falta serverBaseUrl."},
            {modulo.isEmpty(), "Falta modulo."},
            {ServidorSql.trimmed().isEmpty(), "Falta servidor SQL."},
            {BaseDatos.trimmed().isEmpty(), "Falta base de datos."},
            {UsuarioSql.trimmed().isEmpty(), "Falta usuario SQL."},
            {ClaveSql.trimmed().isEmpty(), "Falta clave SQL."},
            {UsuarioSistema.trimmed().isEmpty(), "Falta usuario del sistema."},
            {ClaveSistema.trimmed().isEmpty(), "Falta clave del sistema."},
        };
        for (const auto& [falta, texto] : faltas) {
            if (!falta) continue;
            Mensaje = QString::fromUtf8(texto);
            return false;
        }
        const QString ticket = SolicitaTicketOrloCore(base, modulo, ServidorSql, BaseDatos, UsuarioSql, ClaveSql, UsuarioSistema,
                                                      ClaveSistema, NombreSesion, IdBaseCentral, PideIdBase, Mensaje);
        if (ticket.isEmpty()) {
            if (Mensaje.isEmpty()) Mensaje = QStringLiteral("OrloCore no devolvio ticket.");
            return false;
        }
        const QString direccion = base + QStringLiteral("/vb6/consume?t=") + CodificaUrl(ticket);
        const int resultado = AbreEnEdgeApp(direccion);
        if (resultado > 32) return true;
        Mensaje = QStringLiteral("No se pudo abrir OrloCore en modo app de Edge.") + kCrLf + QStringLiteral("URL: ") + direccion + kCrLf +
                  QStringLiteral("Comando: msedge --app=") + direccion + kCrLf + QStringLiteral("Codigo ShellExecute: ") +
                  QString::number(resultado);
        return false;
    } catch (const std::exception& e) {
        Mensaje = QStringLiteral("No se pudo abrir OrloCore.") + kCrLf + Descripcion(e);
        return false;
    }
}

bool PideIdBaseOrloCore() {
    try {
        const QString respuesta =
            dlg::InputBox(QStringLiteral("Este equipo todavia no tiene configurado el Id de base de OrloCore SaaS.") + kCrLf + kCrLf +
                              QStringLiteral("Es el numero que identifica esta base en ORLO_CENTRAL (Admin > Bases dentro de OrloCore).") +
                              kCrLf + kCrLf +
                              QStringLiteral("Si no lo sabes, consultale al administrador del sistema o escribinos por WhatsApp al ") +
                              kSoporteOrloCore + QLatin1Char('.'),
                          QStringLiteral("OrloCore - Falta un dato de configuracion"), QString())
                .trimmed();
        if (respuesta.isEmpty()) {
            dlg::MsgBox(QStringLiteral("No se configuro el Id de base.") + kCrLf +
                            QStringLiteral("Consultale al administrador del sistema o escribinos por WhatsApp al ") + kSoporteOrloCore +
                            QStringLiteral(" para poder abrir este modulo."),
                        dlg::vbInformation, kTitulo);
            return false;
        }
        if (!vb::IsNumeric(respuesta)) {
            dlg::MsgBox(QStringLiteral("El Id de base tiene que ser un numero.") + kCrLf +
                            QStringLiteral("Consultale al administrador del sistema o escribinos por WhatsApp al ") + kSoporteOrloCore +
                            QLatin1Char('.'),
                        dlg::vbExclamation, kTitulo);
            return false;
        }
        const double numero = vb::CDbl(respuesta);
        // CLng of a value outside 32 bits overflows.
        if (!(numero > -2147483648.5 && numero < 2147483647.5)) vb::err::Lanza(vb::err::kDesbordamiento);
        const long long id = vb::CLng(numero);
        if (id <= 0) {
            dlg::MsgBox(QStringLiteral("El Id de base no es valido."), dlg::vbExclamation, kTitulo);
            return false;
        }
        DB_Dll& db = gDB();
        const QString texto = QString::number(id);
        const QString sentencias[] = {
            QStringLiteral("IF NOT EXISTS(SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'ORLOCORE_IDBASE') "
                           "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'ORLOCORE_IDBASE', '") +
                texto + QStringLiteral("')"),
            QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '") + texto + QStringLiteral("' WHERE CLAVE = 'ORLOCORE_IDBASE'"),
        };
        for (QString sql : sentencias) {
            // The statement runner keeps a refused write to itself: the old id would stay
            // without a word and the companion be asked again with it.
            if (db.EjecutaConsultaSQL(sql) || db.gCnn().Errors.isEmpty()) continue;
            const ErrorBD error = db.gCnn().Errors.first();
            db.gCnn().Errors.clear();
            throw vb::ErrorVB(error.Number, error.Description);
        }
        CfgCacheElimina(QStringLiteral("ORLOCORE_IDBASE"), QStringLiteral("DATOS"));
        return true;
    } catch (const std::exception& e) {
        dlg::MsgBox(QStringLiteral("No se pudo guardar el Id de base.") + kCrLf + Descripcion(e), dlg::vbCritical, kTitulo);
        return false;
    }
}

bool AbrirOrloCore(const QString& TextoLanzamiento, bool MostrarMensajes) {
    const QString direccion = ExtraeUrlApp(TextoLanzamiento);
    if (direccion.isEmpty() || !direccion.contains(QLatin1String("directo=1"), Qt::CaseInsensitive)) return false;
    const QString base = ExtraeBaseUrl(direccion);
    const QString modulo = ExtraeModuloUrl(direccion);
    if (base.isEmpty() || modulo.isEmpty()) return false;
    try {
        const QString sesion = NombreSesion();
        bool preguntado = false;
        for (;;) {
            QString aux;
            const QString id = Cfg(QStringLiteral("ORLOCORE_IDBASE"), aux, QStringLiteral("DATOS")).trimmed();
            DB_Dll& db = gDB();
            bool pideId = false;
            QString mensaje;
            if (AbreModuloOrloCore(base, modulo, db.gServidor, db.gDbName, db.gUsuario, db.gUserPassWord, gUsuarioLogeado,
                                   gPasswordUsuario, sesion, id, pideId, mensaje))
                return true;
            if (pideId && !preguntado) {
                preguntado = true;
                if (PideIdBaseOrloCore()) continue;
                return true;
            }
            if (MostrarMensajes) dlg::MsgBox(mensaje, dlg::vbCritical, kTitulo);
            return true;
        }
    } catch (const std::exception& e) {
        if (MostrarMensajes) dlg::MsgBox(QStringLiteral("No se pudo abrir OrloCore.") + kCrLf + Descripcion(e), dlg::vbCritical, kTitulo);
        return true;
    }
}
