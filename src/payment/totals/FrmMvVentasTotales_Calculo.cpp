// The totals tab bound to its calculation: a run of CalculoTotales on the window's values,
// then its texts in the total fields and labels.
#include <QLabel>
#include <QLineEdit>

#include "payment/totals/CalculoTotales.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "pricing/ReglasIVA.h"

Currency FrmMvVentasTotales::ImportePorcentajeDto(Currency Importe, double PorcDto) const {
    return precios::ImportePorcentajeDto(Importe, PorcDto);
}

Currency FrmMvVentasTotales::ImporteMenosPorcDto(Currency Importe, double PorcDto) const {
    return precios::ImporteMenosPorcDto(Importe, PorcDto);
}

void FrmMvVentasTotales::CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) {
    CalculoTotales calculo(*this, *this);
    MuestraCalculo(calculo.Calcula(CalcularIVA, ReCalcularNeto, AjustesTotales::Lee(), TxtTotDebitos->text()));
}

void FrmMvVentasTotales::MuestraCalculo(const CamposCalculados& calculo) {
    for (const auto& [campo, texto] : calculo.campos) Campo(campo)->setText(texto);
    if (calculo.cascada) lblTotalDescontado->setText(calculo.totalDescontado);
    TxtTotDebitos->setText(calculo.totDebitos);
    if (calculo.leyendaAnticipo.isEmpty()) return;
    // The advance's caption, once shown, stays until the window is loaded again.
    QLabel* l = lblTotales[2];
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(255, 255, 0));
    l->setPalette(p);
    QFont f = l->font();
    f.setPointSize(9);
    f.setItalic(false);
    l->setFont(f);
    l->setText(calculo.leyendaAnticipo);
}
