// The window's work recordset (the document table's layout and first row) and the showing of
// the stored document on its current row.
#include <QLineEdit>

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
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
}  // namespace

void FrmMvVentas::AbrirRecordset(const QString& LTablaActiva) {
    Pasos(QStringLiteral("Abrir Recordser"), {[&] {
              QString sql = QStringLiteral("SELECT TOP 1 * FROM ") + LTablaActiva;
              gDB().AbrirRecordset(sql, carga.mRsTrabajo, nullptr, 0, 1, -1, true);
              return true;
          }});
}

void FrmMvVentas::AsignarDatos() {
    // The header has no boxes for the origin document (ComprobanteOrigen): it is not shown.
    QString tc, clave, complemento;
    auto columna = [this](const char* nombre) {
        return vb::CStr(Utilidades::ValorCampo(carga.mRsTrabajo.Campo(QString::fromLatin1(nombre))));
    };
    // The pieces of a key; a short key leaves the missing ones empty.
    auto reparte = [this](const QString& k, const char* suc, const char* num, const char* letra) {
        cabecera_.FijaCaja(QString::fromLatin1(suc), k.mid(0, 4));
        cabecera_.FijaCaja(QString::fromLatin1(num), k.mid(4, 8));
        cabecera_.FijaCaja(QString::fromLatin1(letra), k.mid(12, 1));
    };
    Pasos(QStringLiteral("Asignar Datos"),
          {[&] {
               // The balance is worked out again when next needed.
               documento.mSaldoClienteTexto = QStringLiteral("No Obtenido");
               return true;
           },
           [&] {
               Cptes().InicializaGrids(controles_.MSFlexGrid1, controles_.MSFlexGrid2, controles_.MSFlexGrid3, controles_.TxtEdit, controles_.txtEdit2, controles_.txtEdit3, this, QString(),
                                       nullptr);
               return true;
           },
           [&] { return carga.mRsTrabajo.State() == Recordset::adStateOpen && !carga.mRsTrabajo.Bof() && !carga.mRsTrabajo.Eof(); },
           [&] {
               tc = columna("TC").trimmed();
               clave = columna("IDCOMPROBANTE").trimmed();
               complemento = columna("IdComplemento");
               return true;
           },
           [&] {
               cabecera_.FijaCaja(QStringLiteral("FECHA"), columna("fecha"));
               return true;
           },
           [&] {
               gTexto().ClsAsignarDatos(cabecera_.Txtfields(), carga.mRsTrabajo);
               return true;
           },
           [&] {
               cabecera_.FijaCaja(QStringLiteral("NOMBRE"), columna("Nombre").trimmed());
               return true;
           },
           [&] {
               reparte(clave, "SUCURSAL", "NUMERO", "LETRA");
               return true;
           },
           [&] {
               short reparto = 0;
               QString letra;
               AsignarDatosComprobante(tc, clave, complemento, false, nullptr, reparto, false, FNTC(), letra);
               return true;
           }});
}
