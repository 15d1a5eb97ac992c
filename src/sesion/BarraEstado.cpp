#include "sesion/BarraEstado.h"

#include <QApplication>
#include <QLabel>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/utilidades/Utilidades.h"

namespace {
struct PanelBarra {
    const char* clave;
    int porcentaje;
};
constexpr PanelBarra kPaneles[] = {{"VERSION", 5},      {"SERVER", 15}, {"BASEDEDATOS", 15}, {"USUARIO", 15},
                                   {"CAJA", 10},         {"", 10},       {"MENSAJE", 30}};

void Texto(BarraEstadoPaneles* b, const char* clave, const QString& t) {
    if (QLabel* l = b->Panel(QString::fromLatin1(clave))) l->setText(t);
}
void Tip(BarraEstadoPaneles* b, const char* clave) {
    if (QLabel* l = b->Panel(QString::fromLatin1(clave))) l->setToolTip(l->text());
}
}  // namespace

QString VersionPrograma() {
    const QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral("1.0.0") : v;
}

void PreparaBarraEstado(BarraEstadoPaneles* b) {
    // Each panel's share of the bar, at every width the bar takes, and never narrower than its
    // text while the bar has room: the bar's width when it is filled is not yet the window's.
    for (const auto& p : kPaneles) b->AgregaPanel(QString::fromLatin1(p.clave), p.porcentaje);
}

void MuestraBarraEstado(BarraEstadoPaneles* b, const QString& Mensaje) {
    if (!b) return;
    try {
        Texto(b, "MENSAJE", Mensaje);
        if (QLabel* s = b->Panel(QStringLiteral("SERVER")); s && !s->text().isEmpty()) return;
        // The widths are the panels' shares, given when the bar was prepared.
        DB_Dll& db = gDB();
        Texto(b, "SERVER", QStringLiteral("Srv: ") + db.gServidor);
        Texto(b, "USUARIO", QStringLiteral("Uid: ") + (gUsuarioLogeado.isEmpty() ? db.gUsuario : gUsuarioLogeado));
        Texto(b, "BASEDEDATOS", QStringLiteral("Db: ") + db.gDbName);
        Tip(b, "BASEDEDATOS");
        if (gCaja.isEmpty()) gCaja = QStringLiteral("1");
        const QString descripcion = db.DatosTabla(QStringLiteral("@Admin_V_TA_Cajas"), gCaja, QStringLiteral("Descripcion"),
                                                  QStringLiteral("IdCajas"), 8, QString(), true, true)
                                        .toString()
                                        .trimmed();
        if (descripcion.isEmpty())
            db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES(") +
                                  db.SQLValue(Utilidades::AjustaLargo(gCaja.trimmed(), 4)) + QStringLiteral(",") +
                                  db.SQLValue(QStringLiteral("CAJA ") + gCaja) + QStringLiteral(")"));
        // Read again by its plain name: a non-administrator sees it through the synonym.
        const QString mostrada = db.DatosTabla(QStringLiteral("V_TA_Cajas"), gCaja, QStringLiteral("Descripcion"),
                                               QStringLiteral("IdCajas"), 8, QString(), true, true)
                                     .toString();
        Texto(b, "CAJA", gCaja + QLatin1Char(' ') + mostrada);
        Texto(b, "VERSION", QStringLiteral("V.") + VersionPrograma());
        for (const char* k : {"SERVER", "USUARIO", "BASEDEDATOS", "CAJA"}) Tip(b, k);
    } catch (...) {
        // The status bar never stops the window that shows it.
    }
}

void MuestraEstadoSplash(const QString& Texto, bool HacerDoEvents) {
    // This program has no splash window nor caption label of its own: only the yield remains.
    Q_UNUSED(Texto);
    if (HacerDoEvents) QCoreApplication::processEvents();
}
