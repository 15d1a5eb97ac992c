/*
 * Decides whether a key typed in a coded field opens the search control or refreshes it. The
 * field's tag stands for the table to search. Excluded tags and keys that do not search end the
 * call early, an open control gets just a new search, and a hidden one is placed, sized, filled
 * and focused first. Once past the null and exclusion checks, each exit writes the original tag
 * back to the field.
 */
#include "ui/codesearch/Rt_BusquedaCodigo.h"

#include <QLineEdit>

#include "platform/controles/Controles.h"
#include "ui/codesearch/BusquedaCodigo.h"

namespace {

bool Excluida(const QString& tag) {
    static const QStringList nunca = {
        QStringLiteral("V_MA_PRECIOSCAB"),   QStringLiteral("CLASEPR"),       QStringLiteral("VT_MAPINFO_CALLES"),
        QStringLiteral("MAPINFO_LOCALIDADES"), QStringLiteral("MAPINFO_LOCALIDADESCP"), QStringLiteral("AP_COMPROBANTES"),
        QStringLiteral("NROPRCOSTO"),        QStringLiteral("REC"),           QStringLiteral("OT_E"),
        QStringLiteral("MA_CUENTASSUC")};
    for (const QString& n : nunca)
        if (tag.compare(n, Qt::CaseInsensitive) == 0) return true;
    // Only these two names are compared without surrounding spaces: " ZONA " is excluded, " REC "
    // is not.
    const QString t = tag.trimmed();
    return t.compare(QLatin1String("TA_CODIGOSPOSTALES"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("ZONA"), Qt::CaseInsensitive) == 0;
}

bool TeclaQueBusca(int k) {
    return k == 116 || k == 32 || (k >= 48 && k <= 57) || (k >= 65 && k <= 90) || (k >= 96 && k <= 122) || k == 46 || k == 8;
}

}  // namespace

void ActivaBusquedaCodigo(BusquedaCodigo* Control, QLineEdit* Campo, int& KeyCode, const QString& Ubicacion) {
    if (!Control || !Campo) return;
    const QString tagOriginal = controles::Tag(Campo);
    if (Excluida(tagOriginal)) return;
    QString tag = tagOriginal.compare(QLatin1String("Vt_TA_Cpte"), Qt::CaseInsensitive) == 0 ? QStringLiteral("V_TA_Cpte") : tagOriginal;
    const bool esFecha = tag.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0;
    auto restaura = [&] { controles::FijaTag(Campo, tagOriginal); };
    if (!TeclaQueBusca(KeyCode)) return restaura();
    // The check gets a copy, so tag keeps its value for the choice of Tabla further down.
    QString tabla = tag;
    if (!Control->BusquedaDisponible(tabla)) return restaura();

    // Key 116 goes through the full opening even when the control is already visible, so it is
    // placed and focused anew.
    if (KeyCode != 116 && !Control->isHidden()) {
        Control->Buscar = Campo->text();
        Control->Busqueda();
        return restaura();
    }
    // Over the field, 20 twips above its top, in the coordinates of the control's container
    // (however deep the field sits in frames and tabs).
    QPoint lugar;
    QWidget* contenedor = Control->parentWidget();
    const int arriba = controles::Pixeles(20);
    // mapTo requires the container to be an ancestor of the field; otherwise the field's own
    // position serves.
    if (Ubicacion == u"0" && contenedor && (contenedor == Campo->parentWidget() || contenedor->isAncestorOf(Campo)))
        lugar = Campo->mapTo(contenedor, QPoint(0, 0)) - QPoint(0, arriba);
    else if (Ubicacion == u"0" || Ubicacion == u"1")
        lugar = Campo->pos() - QPoint(0, arriba);
    Control->SelStartInicial = controles::SelStart(Campo);
    Control->move(lugar);
    const int anchoMinimo = controles::Pixeles(3900);
    // A field wider than 3900 twips gives its own width, dates included; a narrower date field
    // gives 2295.
    const int ancho = Campo->width() > anchoMinimo ? Campo->width() : esFecha ? controles::Pixeles(2295) : anchoMinimo;
    Control->resize(ancho, Campo->height() * 10);
    Control->CodigoAnt = Campo->text();
    Control->CodigoNoConfirmado = Campo->text();
    Control->show();
    Control->raise();
    Control->TxtBusqueda->setFocus();
    // A Tabla that is already set is kept.
    if (Control->Tabla.isEmpty()) {
        const int fis = static_cast<int>(tag.indexOf(QLatin1String("FIS_"), 0, Qt::CaseInsensitive));
        Control->Tabla = fis >= 0 ? tag.mid(4) : tag;
    }
    Control->Buscar = Campo->text();
    Control->Busqueda();
    if (!esFecha) Control->CodigoAnt = Campo->text();
    Control->show();
    restaura();
}
