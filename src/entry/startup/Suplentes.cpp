#include "entry/startup/Suplentes.h"

#include <QWidget>
#include <memory>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "items/frmDatosImagen.h"
#include "platform/utilidades/Utilidades.h"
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
QString Logico(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

const QStringList& Llamadas() { return E().llamadas; }

void Anota(const QString& rutina, const QStringList& argumentos) {
    E().llamadas << rutina + QLatin1Char('(') + argumentos.join(QLatin1Char('|')) + QLatin1Char(')');
}

bool AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                             FlexGrid*, FlexGrid*, FlexGrid*, bool Inicializar, RegistroCabecera* LrcsCpte,
                             bool Compras, const QString& Proveedor, int IdRepartoRM, bool ConvertirMoneda,
                             const QString& WhrTareas, const QString& CpteDestino, const QString& LetraDestino,
                             bool EsModificacion, const QString& WhrInsumos) {
    Anota(QStringLiteral("AsignarDatosComprobante"),
          {TC, SucNroLetra, IdComplemento, Logico(Inicializar), Logico(Compras), Proveedor, QString::number(IdRepartoRM),
           Logico(ConvertirMoneda), WhrTareas, CpteDestino, LetraDestino, Logico(EsModificacion), WhrInsumos});
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = ") + db.SQLValue(TC) +
                  QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(SucNroLetra) +
                  QStringLiteral(" AND IDCOMPLEMENTO = ") + db.SQLValue(IdComplemento, QString());
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    const bool hay = rs.State() == Recordset::adStateOpen && !rs.Eof();
    if (hay && LrcsCpte) {
        for (const QString& c : {QStringLiteral("CUENTA"), QStringLiteral("NOMBRE"), QStringLiteral("DOMICILIO"),
                                 QStringLiteral("LOCALIDAD"), QStringLiteral("CODIGOPOSTAL"), QStringLiteral("CONDICIONIVA")}) {
            LrcsCpte->campos << c;
            LrcsCpte->valores << Utilidades::ValorCampoTexto(rs.Campo(c));
        }
    }
    db.CierraRecordset(rs);
    return hay;
}

void ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& Equivalencia, double& Stock) {
    Anota(QStringLiteral("ControlStock"), {IdDeposito, IdArticulo, Equivalencia});
    ::ControlStock(IdDeposito, IdArticulo, Equivalencia, Stock);
}

void CargaBonosRecepcionados(FrmMvVentas&) { Anota(QStringLiteral("CargaBonosRecepcionados"), {}); }

QWidget* frmDatosImagen() { return &::frmDatosImagen::Instancia(); }

void InicializaDatosImagen(FrmMvVentas& ventana) {
    ::frmDatosImagen::Instancia().Inicializa(ventana);
    Anota(QStringLiteral("frmDatosImagen.Inicializa"), {});
}

void Frm_LoginV() { Anota(QStringLiteral("Frm_LoginV"), {}); }

void Reinicia() {
    E().llamadas.clear();
    ::frmDatosImagen::Libera();
}

}  // namespace suplentes
