// A stored document opened into the window: the work recordset on the document table, the
// stored document of its current row shown, its lines through the window's loader and its
// header copied into the header boxes.
#include <QLineEdit>

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/checks/DatosCliente.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/startup/DocumentoGuardado.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/validation/EncabezadoDeValidacion.h"
#include "entry/startup/VentanaDeFrm.h"
#include "lines/ClsCmnCptes.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/textbox/Dll_Texto.h"

namespace {
// Steps under the common handler of the routine: Retry, Ignore or leave.
bool Pasos(const QString& rutina, const QList<std::function<bool()>>& pasos) {
    return EjecutaPasosConErroresVB(pasos, [&rutina](const ExcepcionBD& e) {
        return DecisionDeRespuesta(gDB().TratamientoErrores(ErrorDe(e), 18, rutina));
    });
}

// Outside a validation the window's own acceptance of a box runs, and the account copy goes
// through the window's customer state.
class EncabezadoDeFrm : public EncabezadoDeValidacion {
public:
    EncabezadoDeFrm(FrmMvVentas& f, VentanaDeFrm& v) : EncabezadoDeValidacion(v), f_(f), ventana_(v) {}
    void ValidaCampo(const QString& nombre) override {
        Caja(nombre);
        f_.Validacion().CampoValida(f_.Cabecera().Caja(nombre));
    }
    void AsignaDatosCliente(Recordset& cuenta) override {
        ventana_.ClienteDeVentana();
        AsignaDatosclienteTXT(ventana_, cuenta);
        ventana_.ClienteAVentana();
    }

private:
    FrmMvVentas& f_;
    VentanaDeFrm& ventana_;
};
}  // namespace

bool DocumentoGuardado::AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                                bool Inicializar, Recordset* LrcsCpte, short& IdRepartoRM, bool ConvertirMoneda,
                                                const QString& CpteDestino, QString& LetraDestino) {
    const ControlesVentana& c = w_.Controles();
    const bool cargado = w_.carga.mCargaCpte.AsignarDatosComprobante(
        TC, SucNroLetra, IdComplemento, c.MSFlexGrid1, c.MSFlexGrid2, c.MSFlexGrid3, Inicializar, LrcsCpte, false, QString(),
        IdRepartoRM, ConvertirMoneda, QString(), CpteDestino, LetraDestino, false, QString());
    // The footer shows what the loaded lines add up to, not the total of before.
    w_.Edicion().MuestraTotalDocumento();
    return cargado;
}

void DocumentoGuardado::AsignaDatosEncabezadoCpte(const Recordset& LrcsTemp) {
    VentanaDeFrm v(w_);
    EncabezadoDeFrm destino(w_, v);
    ::AsignaDatosEncabezadoCpte(destino, LrcsTemp);
    // The copied VAT condition decides whether the total carries VAT.
    w_.Edicion().MuestraTotalDocumento();
}

void DocumentoGuardado::AbrirRecordset(const QString& LTablaActiva) {
    Pasos(QStringLiteral("Abrir Recordser"), {[&] {
              QString sql = QStringLiteral("SELECT TOP 1 * FROM ") + LTablaActiva;
              gDB().AbrirRecordset(sql, w_.carga.mRsTrabajo, nullptr, 0, 1, -1, true);
              return true;
          }});
}

void DocumentoGuardado::AsignarDatos() {
    // The header has no boxes for the origin document (ComprobanteOrigen): it is not shown.
    QString tc, clave, complemento;
    auto columna = [this](const char* nombre) {
        return vb::CStr(Utilidades::ValorCampo(w_.carga.mRsTrabajo.Campo(QString::fromLatin1(nombre))));
    };
    // The pieces of a key; a short key leaves the missing ones empty.
    auto reparte = [this](const QString& k, const char* suc, const char* num, const char* letra) {
        w_.Cabecera().FijaCaja(QString::fromLatin1(suc), k.mid(0, 4));
        w_.Cabecera().FijaCaja(QString::fromLatin1(num), k.mid(4, 8));
        w_.Cabecera().FijaCaja(QString::fromLatin1(letra), k.mid(12, 1));
    };
    Pasos(QStringLiteral("Asignar Datos"),
          {[&] {
               // The balance is worked out again when next needed.
               w_.documento.mSaldoClienteTexto = QStringLiteral("No Obtenido");
               return true;
           },
           [&] {
               const ControlesVentana& c = w_.Controles();
               w_.Edicion().Cptes().InicializaGrids(c.MSFlexGrid1, c.MSFlexGrid2, c.MSFlexGrid3, c.TxtEdit, c.txtEdit2, c.txtEdit3, &w_,
                                          QString(), nullptr);
               return true;
           },
           [&] {
               const Recordset& rs = w_.carga.mRsTrabajo;
               return rs.State() == Recordset::adStateOpen && !rs.Bof() && !rs.Eof();
           },
           [&] {
               tc = columna("TC").trimmed();
               clave = columna("IDCOMPROBANTE").trimmed();
               complemento = columna("IdComplemento");
               return true;
           },
           [&] {
               w_.Cabecera().FijaCaja(QStringLiteral("FECHA"), columna("fecha"));
               return true;
           },
           [&] {
               gTexto().ClsAsignarDatos(w_.Cabecera().Txtfields(), w_.carga.mRsTrabajo);
               return true;
           },
           [&] {
               w_.Cabecera().FijaCaja(QStringLiteral("NOMBRE"), columna("Nombre").trimmed());
               return true;
           },
           [&] {
               reparte(clave, "SUCURSAL", "NUMERO", "LETRA");
               return true;
           },
           [&] {
               short reparto = 0;
               QString letra;
               AsignarDatosComprobante(tc, clave, complemento, false, nullptr, reparto, false, w_.FNTC(), letra);
               return true;
           }});
}
