// Cheques, banks and cheque books, and the payment-method classifiers of accounts.
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModCuentas.h"

using namespace contable;

namespace {
QString Sql(const QString& v) { return gDB().SQLValue(v); }

// Digits of the bank code: those of the level after the bank-title account.
int DigitosBanco(const QString& titulo) {
    CargaDigitosPlanCuentas();
    CargaPosicionesPlanCuentas();
    const int largo = static_cast<int>(titulo.size());
    const std::pair<short, short> niveles[] = {{gPosCapitulo, gDigitosSubCapitulo}, {gPosSubCapitulo, gDigitosRubro},
                                               {gPosRubro, gDigitosSubRubro},      {gPosSubRubro, gDigitosCuenta},
                                               {gPosCuenta, gDigitosSubCuenta}};
    for (const auto& [posicion, digitos] : niveles)
        if (largo == posicion) return digitos;
    dlg::MsgBox(QStringLiteral("Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, detectado al "
                               "intentar asignar la cuenta Banco"),
                dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Atencion"));
    return 0;
}

// The account row found by one column, compared without its surrounding blanks.
bool BuscaPor(const QString& columna, const QString& valor, Recordset& rs) {
    rs = Lee(QStringLiteral("SELECT TOP 1 * FROM ma_cuentas with(nolock)  WHERE LTRIM(RTRIM(") + columna + QStringLiteral(")) =") +
             Sql(valor.trimmed()));
    return !rs.Bof();
}

bool MedioEs(const Recordset& rs, std::initializer_list<const char*> codigos, bool recorta = true) {
    QString m = Texto(rs, QStringLiteral("MedioDePago"));
    if (recorta) m = m.trimmed();
    for (const char* c : codigos)
        if (m.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Typed code first: Codigo, when given, wins and is looked up by code; else the typed code
// by optional code (ExisteCuenta also falls back to the code when `conRespaldo`).
bool ClasificaPorTipeado(const QString& Cuenta, QString& Descripcion, const QString& Codigo, bool conRespaldo,
                         std::initializer_list<const char*> medios, bool vaciaDescripcion) {
    if (vaciaDescripcion) Descripcion.clear();
    Recordset rs;
    if (!Codigo.isEmpty()) {
        if (!BuscaPor(QStringLiteral("Codigo"), Codigo, rs)) return false;
    } else {
        if (Cuenta.trimmed().isEmpty()) return false;
        if (conRespaldo) {
            QString codigo = Cuenta.trimmed();
            bool porOpcional = true;
            if (!ExisteCuenta(codigo, &rs, true, porOpcional)) return false;
            if (rs.Bof() || rs.Eof()) return false;
        } else if (!BuscaPor(QStringLiteral("CodigoOpcional"), Cuenta, rs)) {
            return false;
        }
    }
    Descripcion = Texto(rs, QStringLiteral("Descripcion")).trimmed();
    return MedioEs(rs, medios);
}

// Optional code first: CodigoOpcional, when given, wins; Codigo becomes the found account's.
bool ClasificaPorOpcional(const QString& CodigoOpcional, QString& Codigo, QString& Descripcion,
                          const std::function<bool(const Recordset&, bool porOpcional)>& es, bool leeConCodigoVacio) {
    Recordset rs;
    bool porOpcional = false;
    if (!CodigoOpcional.isEmpty()) {
        if (!BuscaPor(QStringLiteral("CodigoOpcional"), CodigoOpcional, rs)) return false;
        porOpcional = true;
    } else {
        if (Codigo.trimmed().isEmpty() && !leeConCodigoVacio) return false;
        if (!BuscaPor(QStringLiteral("Codigo"), Codigo, rs)) return false;
    }
    Descripcion = Texto(rs, QStringLiteral("Descripcion")).trimmed();
    Codigo = Texto(rs, QStringLiteral("Codigo")).trimmed();
    return es(rs, porOpcional);
}
}  // namespace

bool BuscaChequeEnCartera(const QString& IdBanco, const QString& NroComprobanteBancario, Recordset& Lrcs, Currency Importe) {
    Lrcs = Lee(QStringLiteral("SELECT * FROM V_ChequesEnCartera Where IdBanco = ") + Sql(Utilidades::AjustaLargo(IdBanco, 4)) +
               QStringLiteral(" and NroComprobanteBancario = ") + Sql(NroComprobanteBancario.trimmed()));
    if (Lrcs.Bof()) return false;
    if (Importe > Currency{} && Lrcs.RecordCount() > 1) {
        for (; !Lrcs.Eof(); Lrcs.MoveNext())
            if (Moneda(Lrcs, QStringLiteral("Importe")) == Importe) return true;
        Lrcs.MoveFirst();
    }
    return true;
}

QString ObtieneBancoDeCuenta(const QString& Cuenta, const QString&, bool) {
    const int n = DigitosBanco(Cfg(QStringLiteral("TituloBancos")));
    const QString cuenta = Cuenta.trimmed();
    if (cuenta.size() < n) return Cuenta;
    QString banco = cuenta.right(n);
    while (banco.startsWith(QLatin1Char('0'))) banco.remove(0, 1);
    const Recordset rs = Lee(QStringLiteral("Select * from V_TA_CTRL_CHEQUERAS Where CuentaBanco = ") + Sql(Cuenta) +
                             QStringLiteral(" or CuentaBancoDiferido =  ") + Sql(Cuenta));
    if (!rs.Bof()) {
        if (EsNulo(rs, QStringLiteral("IdBanco"))) throw ExcepcionBD(ErrorPropio(94, QStringLiteral("Uso no válido de Null")));
        return Texto(rs, QStringLiteral("IdBanco"));
    }
    return banco;
}

QString ObtieneCuentaDeBanco(const QString& Codigo, bool Diferido, bool EsCuenta) {
    QString titulo = Cfg(QStringLiteral("TituloBancos"));
    if (EsCuenta || Codigo.trimmed().size() > titulo.trimmed().size()) {
        const Recordset rs = Lee(QStringLiteral("Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where CuentaBanco  = ") +
                                 Sql(Codigo) + QStringLiteral(" or CuentaBancoDiferido  = ") + Sql(Codigo) + QLatin1Char(' '));
        return rs.Bof() ? QString() : Codigo;
    }
    if (Diferido) titulo = Cfg(QStringLiteral("TITULOBANCOSDIFERIDO"));
    const int n = DigitosBanco(titulo);
    QString banco;
    if (Utilidades::TieneSoloNumeros(Codigo.trimmed()))
        banco = (QString(n, QLatin1Char('0')) + Codigo.trimmed()).right(n);
    else
        banco = vb::Format(Codigo, QString(n, QLatin1Char('0')));
    const Recordset rs = Lee(QStringLiteral("Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where IdBanco  = ") +
                             Sql(Utilidades::AjustaLargo(Codigo, 4)));
    if (!rs.Bof()) return Texto(rs, Diferido ? QStringLiteral("CuentaBancoDiferido") : QStringLiteral("CuentaBanco"));
    return titulo + banco;
}

bool ExisteChequeFirmado(const QString& Cuenta, const QString& NroComprobanteBancario) {
    return !Lee(QStringLiteral("SELECT * FROM V_ChequesFirmados  with(nolock)  Where CUENTA = ") + Sql(Cuenta.trimmed()) +
                QStringLiteral(" and NroComprobanteBancario = ") + Sql(NroComprobanteBancario.trimmed()))
                .Bof();
}

bool ValidaChequeraHabilitada(const QString& IdBanco, const QString& Serie, double Numero, bool MostrarMensaje) {
    const QString banco = Sql(Utilidades::AjustaLargo(IdBanco.trimmed(), 4));
    Recordset rs = Lee(QStringLiteral("SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = ") + banco +
                       QStringLiteral(" and SERIE = ") + Sql(Serie.trimmed()));
    if (!rs.Bof()) {
        QString desde, hasta;
        for (; !rs.Eof(); rs.MoveNext()) {
            const bool nulos = EsNulo(rs, QStringLiteral("Numero_Desde")) || EsNulo(rs, QStringLiteral("Numero_Hasta"));
            desde = Texto(rs, QStringLiteral("Numero_Desde"));
            hasta = Texto(rs, QStringLiteral("Numero_Hasta"));
            if (!nulos && Numero >= static_cast<double>(Entero(rs, QStringLiteral("Numero_Desde"))) &&
                Numero <= static_cast<double>(Entero(rs, QStringLiteral("Numero_Hasta"))))
                return true;
        }
        if (MostrarMensaje)
            dlg::MsgBox(QStringLiteral("Rangos Habilitados: \n") + QStringLiteral("Serie: ") + Serie + QStringLiteral(" Desde: ") + desde +
                            QStringLiteral(" Hasta: ") + hasta,
                        dlg::vbInformation, QStringLiteral("Atencion!"));
        return false;
    }
    Recordset libros = Lee(QStringLiteral("SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = ") + banco);
    QString lista;
    for (; !libros.Eof(); libros.MoveNext())
        lista = QStringLiteral("Serie: ") + Texto(libros, QStringLiteral("Serie")) + QStringLiteral(" Desde: ") +
                Texto(libros, QStringLiteral("Numero_Desde")) + QStringLiteral(" Hasta: ") +
                Texto(libros, QStringLiteral("Numero_Hasta")) + QLatin1Char('\n') + lista;
    dlg::MsgBox(libros.Bof() ? QStringLiteral("No hay Chequeras Habilitadas ") : QStringLiteral("Chequeras Habilitadas:\n") + lista,
                dlg::vbInformation, QStringLiteral("Atencion!"));
    return false;
}

bool EsCuentaEfectivoRetencion(const QString& Cuenta, QString& Descripcion, const QString& Codigo) {
    return ClasificaPorTipeado(Cuenta, Descripcion, Codigo, true, {"EF", "RI", "RG", "RB", "RO"}, true);
}
bool EsCuentaCheques(const QString& Cuenta, QString& Descripcion, const QString& Codigo) {
    return ClasificaPorTipeado(Cuenta, Descripcion, Codigo, false, {"CH"}, false);
}
bool EsCuentaTarjeta(const QString& Cuenta, QString& Descripcion, const QString& Codigo) {
    return ClasificaPorTipeado(Cuenta, Descripcion, Codigo, false, {"TJ"}, false);
}
bool EsCuentaBancaria(const QString& CodigoOpcional, QString& Codigo, const QString&, QString& Descripcion) {
    return ClasificaPorOpcional(CodigoOpcional, Codigo, Descripcion, [](const Recordset& rs, bool) {
        return Texto(rs, QStringLiteral("TipoVista")).trimmed().compare(u"BC", Qt::CaseInsensitive) == 0 && MedioEs(rs, {"CH"});
    }, false);
}
bool EsCuentaDocumentos(const QString& CodigoOpcional, QString& Codigo, const QString&, QString& Descripcion) {
    return ClasificaPorOpcional(CodigoOpcional, Codigo, Descripcion,
                                [](const Recordset& rs, bool porOpcional) { return MedioEs(rs, {"DC"}, !porOpcional); }, true);
}
bool EsCuentaDebito(const QString& CodigoOpcional, QString& Codigo, const QString&, QString& Descripcion) {
    return ClasificaPorOpcional(CodigoOpcional, Codigo, Descripcion,
                                [](const Recordset& rs, bool porOpcional) { return MedioEs(rs, {"DB"}, !porOpcional); }, false);
}

QString ListaCuentasMediosDePago(QString& Texto, QString& Codigos) {
    Texto.clear();
    Codigos.clear();
    QString resultado;
    QString sql = QStringLiteral(
        "Select Codigo,CodigoOpcional,Descripcion from ma_cuentas where (MedioDePago is not null AND MEDIODEPAGO <> '') order by "
        "CodigoOpcional");
    Recordset rs;
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString opcional = contable::Texto(rs, QStringLiteral("CodigoOpcional"));
        if (opcional.trimmed().isEmpty()) continue;
        Texto += opcional + QStringLiteral(": ") + contable::Texto(rs, QStringLiteral("Descripcion")) + QStringLiteral("\r\n");
        resultado += QStringLiteral(" , ") + opcional;
        Codigos += QStringLiteral(" , ") + contable::Texto(rs, QStringLiteral("Codigo"));
    }
    gDB().CierraRecordset(rs);
    return resultado;
}
