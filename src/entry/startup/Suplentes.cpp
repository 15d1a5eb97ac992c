/*
 * Passes the start-up's calls on to the stock and item-window routines, recording ControlStock and
 * the window's initialisation in one log. The log lives in a function-local static, so it is
 * created on first use and shared by all callers until Reinicia empties it.
 */
#include "entry/startup/Suplentes.h"

#include <QWidget>
#include <memory>

#include "entry/startup/FrmMvVentas.h"
#include "items/frmDatosImagen.h"
#include "stock/Saldos.h"

namespace suplentes {
namespace {
struct Estado {
    QStringList llamadas;
};
Estado& E() {
    static Estado e;
    return e;
}
}  // namespace

const QStringList& Llamadas() { return E().llamadas; }

// Arguments "1", "A5" and "UN" to ControlStock give "ControlStock(1|A5|UN)".
void Anota(const QString& rutina, const QStringList& argumentos) {
    E().llamadas << rutina + QLatin1Char('(') + argumentos.join(QLatin1Char('|')) + QLatin1Char(')');
}

void ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& Equivalencia, double& Stock) {
    Anota(QStringLiteral("ControlStock"), {IdDeposito, IdArticulo, Equivalencia});
    ::ControlStock(IdDeposito, IdArticulo, Equivalencia, Stock);
}

QWidget* frmDatosImagen() { return &::frmDatosImagen::Instancia(); }

void InicializaDatosImagen(FrmMvVentas& ventana) {
    ::frmDatosImagen::Instancia().Inicializa(ventana);
    Anota(QStringLiteral("frmDatosImagen.Inicializa"), {});
}

void Reinicia() {
    E().llamadas.clear();
    ::frmDatosImagen::Libera();
}

}  // namespace suplentes
