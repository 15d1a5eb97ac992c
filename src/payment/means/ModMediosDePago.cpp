/*
 * Carries values between a caller and two modal forms, and builds one SQL text. Both dialog
 * functions copy the caller's strings into a form on the stack, show it and copy the results back
 * through the same reference parameters. The conversion function opens no window and runs no
 * statement: it uses the shared connection only to write values as SQL literals.
 */
#include "payment/means/ModMediosDePago.h"

#include <QComboBox>
#include <QLineEdit>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "payment/means/FrmCotiz.h"
#include "payment/means/FrmDatosTarjeta.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

void PideDatosTarjetaCredito(QString& pCodigoCta, QString& pDescripcionCta, QString& SocioNro, QString& CuponNro,
                             QString& Cuotas, QString& Autorizacion, QString& Observaciones) {
    FrmDatosTarjeta f;
    f.pCodigoCta = pCodigoCta;
    f.pDescripcionCta = pDescripcionCta;
    f.SocioNro = SocioNro;
    f.CuponNro = CuponNro;
    f.Cuotas = Cuotas;
    f.Autorizacion = Autorizacion;
    f.Observaciones = Observaciones;
    dlg::MostrarModal(f);
    // Copied back without asking how the window closed, so whatever the form's fields hold at that
    // moment replaces the caller's values.
    pCodigoCta = f.pCodigoCta;
    pDescripcionCta = f.pDescripcionCta;
    SocioNro = f.SocioNro;
    CuponNro = f.CuponNro;
    Cuotas = f.Cuotas;
    Autorizacion = f.Autorizacion;
    Observaciones = f.Observaciones;
}

bool PideCotizacionMoneda(QString& Moneda, QString& Cotizacion, QString& Cantidad, QString& Importe,
                          QString& FechaAsiento) {
    FrmCotiz f;
    f.TxtCantidad->setText(Cantidad);
    f.TxtImporte->setText(Importe);
    // Currency numbers start at 1 and list positions at 0: "2" selects position 1. An empty or
    // non-numeric text reads as 0 and gives -1, which in a Qt combo box means no selection.
    const int indice = static_cast<int>(vb::Val(Moneda)) - 1;
    f.CmbMoneda->setCurrentIndex(indice);
    f.FechaAsiento = FechaAsiento;
    f.CmbMoneda->setCurrentIndex(indice);
    f.CmbMoneda->setEnabled(false);
    f.TxtCotiz->setText(vb::CStr(ObtieneCotizacion(Moneda, FechaAsiento)));
    dlg::MostrarModal(f);
    // Leaves before the first write-back, which is what keeps the caller's arguments as they were.
    if (f.Cancelar) return false;
    Cantidad = f.TxtCantidad->text();
    Cotizacion = f.TxtCotiz->text();
    Importe = f.TxtImporte->text();
    // Back from position to number: position 1 gives "2". The text is rebuilt, so spaces around
    // the incoming number are gone.
    Moneda = QString::number(f.CmbMoneda->currentIndex() + 1);
    return true;
}

QString ConvierteAsientoMoneda(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                               short MesOperativo, int NumeroAsiento, const QString& TipoReg, const QString& Periodo,
                               const QString& Moneda, const Currency& Cotizacion) {
    if (vb::Val(Moneda) < 2) return QString();
    // A numeric literal: a decimal point whatever the regional settings say.
    const DB_Dll& db = gDB();
    const QString c = db.SQLValue(Cotizacion.ToDouble(), QStringLiteral("@"));
    const QString m = Utilidades::AjustaLargo(Moneda, 4);
    // Thirteen columns, which with the opening piece and the WHERE piece make the fifteen. Each is
    // multiplied by its own stored value, so the statement must run once: 100 at a rate of 2
    // becomes 200, and a second run would make it 400.
    static const char* const kColumnas[] = {"CabImporte",      "LIVA_ImpNetoGrav", "LIVA_ImpNetoNGrav",  "LIVA_EXENTO",
                                            "LIVA_ImpIVA",     "LIVA_ImpIVARec",   "LIVA_Ret_Perc",      "LIVA_Ret_IBtos",
                                            "LIVA_Ret_Ganancias", "LIVA_TOTAL",    "LIVA_ImpIva2",       "LIVA_ImpIva3",
                                            "LIVA_ImpIva4"};
    QStringList piezas;
    piezas << QStringLiteral("update mv_asientos set importe = importe * ") + c + QStringLiteral(", Moneda = ") + db.SQLValue(m) +
                  QStringLiteral(", COTIZACION =  ") + c;
    for (const char* columna : kColumnas) {
        const QString f = QString::fromLatin1(columna);
        piezas << QLatin1Char(',') + f + QStringLiteral(" = ") + f + QStringLiteral(" * ") + c;
    }
    // The document key and the period as literals: no value can end its quote or add a condition.
    piezas << QStringLiteral(" WHERE (MES_OPERATIVO = ") + QString::number(MesOperativo) +
                  QStringLiteral(" AND [NUMERO ASIENTO] = ") + QString::number(NumeroAsiento) +
                  QStringLiteral(" AND TIPO_REG = ") + db.SQLValue(TipoReg) + QStringLiteral(" AND PERIODO = ") +
                  db.SQLValue(Periodo, QStringLiteral("@")) + QStringLiteral(" AND (TC = ") + db.SQLValue(TC) +
                  QStringLiteral(" AND SUCURSAL = ") + db.SQLValue(Sucursal) + QStringLiteral(" AND NUMERO = ") +
                  db.SQLValue(Numero) + QStringLiteral(" AND LETRA = ") + db.SQLValue(Letra) + QStringLiteral("))");
    // The loop below puts a CR before each piece, so this empty one adds only the closing CR.
    piezas << QString();
    QString texto;
    for (const QString& p : piezas) texto += QChar(13) + p;
    return texto;
}

QString DevuelveVacioMP() { return QString(); }
