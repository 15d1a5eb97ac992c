// The logged-in user's rights, cash box and warehouse, the change of user, the next free
// customer code and the business unit shown beside the point of sale.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <optional>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/UsuarioVentana.h"
#include "dialogs/Frm_LoginV.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModTablas.h"
#include "sesion/BarraEstado.h"

namespace {
// Looks up the user's row and turns it into rights, cash box, warehouse and status texts, and also
// answers two lookups of its own: the next customer code under a prefix and the business unit for
// a point of sale. DatosUsuario fills the shared state, gCaja and derechos_, from gUsuarioLogeado,
// and CambiaUsuario runs it again after the login dialog. The two single-right checks take a name
// and leave that state alone.
const QString kArchivoIni = QStringLiteral("TQ417mx.INI");

// One column of the user's row: nothing when there is no row, the column's value otherwise.
// A right column as stored: 0 denies, any other number allows; a text reads as a truth value.
bool Derecho(const QVariant& v) {
    bool numero = false;
    const double d = v.toString().trimmed().toDouble(&numero);
    return numero ? d != 0 : ValorBooleanoCampo(v);
}

// The name enters the statement through SQLValue, while the column is only looked up in the
// fetched row and never becomes part of the SQL.
std::optional<QVariant> ColumnaUsuario(const QString& Nombre, const QString& columna) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE=") + db.SQLValue(Nombre);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    std::optional<QVariant> r;
    // The optional keeps its own QVariant, so the value outlives the recordset closed next. A row
    // with a null column still gives a filled optional, which is why callers test both.
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) r = rs.Campo(columna);
    db.CierraRecordset(rs);
    return r;
}
}  // namespace

// An error while reading goes on to the caller here, whereas UsuarioModificaCondicionVenta turns
// it into a refusal.
bool UsuarioVentana::UsuarioModificaListaPrecios(const QString& Nombre) {
    const std::optional<QVariant> v = ColumnaUsuario(Nombre, QStringLiteral("MODIFICALISTAPRECIOS"));
    return v && !v->isNull() && Derecho(*v);
}

bool UsuarioVentana::UsuarioModificaCondicionVenta(const QString& Nombre) {
    try {
        const std::optional<QVariant> v = ColumnaUsuario(Nombre, QStringLiteral("CONDICIONVENTA"));
        // No row and a null column both fall through to the refusal at the end.
        if (v && !v->isNull()) return Derecho(*v);
    } catch (...) {
        // A right that cannot be read is not granted.
    }
    return false;
}

void UsuarioVentana::DatosUsuario() {
    DB_Dll& db = gDB();
    Recordset rs;
    // The recordset is examined only after a hit, because && stops at the first false.
    const bool encontrado = BuscaEnTabla(QStringLiteral("TA_Usuarios"), gUsuarioLogeado, QStringLiteral("Nombre"), &rs, 8) &&
                            rs.State() == Recordset::adStateOpen && !rs.Eof();
    // Buttons count from 1; 4 is the one TbarImp_ButtonClick answers with CambiaUsuario.
    QAction* cambiar = w_.Controles().Boton(w_.Controles().TbarImp, 4);
    if (encontrado) {
        cambiar->setToolTip(QStringLiteral("Usuario: ") + gUsuarioLogeado);
        // Reads from the open recordset, so its calls must stay ahead of CierraRecordset.
        auto derecho = [&](const char* columna) {
            const QVariant v = rs.Campo(QString::fromLatin1(columna));
            // A right never set is not granted.
            return !v.isNull() && Derecho(v);
        };
        derechos_.ModificaPrecio = derecho("V_ModificaPrecio");
        derechos_.CantidadNegativa = derecho("V_CantidadNegativa");
        derechos_.Descuentos = derecho("V_Descuentos");
        derechos_.Recargos = derecho("V_Recargos");
        gCaja = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdCaja")));
        const QString deposito = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdDeposito")));
        // A user without a warehouse leaves the box as it was.
        if (!deposito.isEmpty()) w_.Cabecera().FijaCaja(QStringLiteral("IDDEPOSITO"), deposito.trimmed());
        // A blank cash box falls back to 1, right-aligned in four places.
        if (gCaja.trimmed().isEmpty()) gCaja = QStringLiteral("   1");
        if (QLabel* servidor = w_.Controles().sbStatusBar->Panel(QStringLiteral("SERVER"))) servidor->clear();
        db.gUsuario = gUsuarioLogeado;
        MuestraBarraEstado(w_.Controles().sbStatusBar, QString());
    } else {
        // A user the table does not know gets no right, whatever the rows of others allow.
        cambiar->setEnabled(false);
        cambiar->setToolTip(QStringLiteral("Usuario: ") + gUsuarioLogeado + QStringLiteral("(Inexistente)"));
        derechos_ = DerechosUsuario{};
    }
    db.CierraRecordset(rs);
    // Applied after both branches, so an unknown user, whose rights were just reset, goes through
    // it too.
    w_.Cabecera().Caja(QStringLiteral("PorcRecargo"))->setEnabled(derechos_.Recargos);
}

// CmbTC_Click reads the print tick from this section and TbarImp_ButtonClick writes it there; both
// must use the same name for a saved tick to come back.
QString UsuarioVentana::SeccionImpresion() const { return gMaquinaUsuario + QStringLiteral("ImpresionVentas"); }

void UsuarioVentana::TbarImp_ButtonClick(int boton) {
    // Saved under the type code, so each document type remembers its own tick.
    if (boton == 1)
        ArchivoIni::GrabaValorIni(kArchivoIni, SeccionImpresion(), w_.FNTC(),
                                  w_.Controles().ValorBoton(w_.Controles().TbarImp, 1) == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    if (boton == 4) CambiaUsuario();
}

void UsuarioVentana::CambiaUsuario() {
    Frm_LoginV v(&w_);
    dlg::MostrarModal(v);
    // Runs however the dialog was closed, since its result is not looked at.
    DatosUsuario();
}

// Takes the highest code under the prefix, adds one to the part after it and pads with zeros to
// the full length. With prefix "1120" and length 9, "112000041" leaves "00041", which becomes 42
// and gives "112000042".
QString UsuarioVentana::UltimoClienteProveedor(const QString& Titulo) {
    const int largoTitulo = static_cast<int>(Titulo.trimmed().size());
    int largo = 0;
    // The first level with no digits ends the chain, and the length is the position of the level
    // before it. Without the first two levels it stays 0, which the length check below refuses for
    // a non-blank prefix.
    if (gDigitosCapitulo == 0 || gDigitosSubCapitulo == 0) largo = 0;
    else if (gDigitosRubro == 0) largo = gPosSubCapitulo;
    else if (gDigitosSubRubro == 0) largo = gPosRubro;
    else if (gDigitosCuenta == 0) largo = gPosSubRubro;
    else if (gDigitosSubCuenta == 0) largo = gPosCuenta;
    else largo = gPosSubCuenta;
    DB_Dll& db = gDB();
    // The prefix is data: its LIKE wildcards are escaped, its quotes doubled by SQLValue.
    QString patron = Titulo;
    // The bracket must be replaced first, or the brackets added for % and _ would be escaped in
    // turn. "A_1" becomes "A[_]1".
    patron.replace(QLatin1Char('['), QStringLiteral("[[]")).replace(QLatin1Char('%'), QStringLiteral("[%]")).replace(QLatin1Char('_'), QStringLiteral("[_]"));
    QString sql = QStringLiteral("SELECT MAX(CODIGO) AS CODIGO FROM VT_CLIENTES  with(nolock) WHERE CODIGO LIKE ") +
                  db.SQLValue(patron + QLatin1Char('%')) + QLatin1Char(' ');
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QString ultimo = QStringLiteral("1");
    if (rs.State() == Recordset::adStateOpen && !rs.Eof())
        ultimo = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("CODIGO"))).trimmed().mid(largoTitulo);
    db.CierraRecordset(rs);
    // Checked once the recordset is closed, so the early return leaves nothing open. A prefix
    // longer than the full code is reported and gives an empty result.
    if (largo < largoTitulo) {
        Utilidades::TrataError(ErrorPrograma{5, QStringLiteral("Llamada a procedimiento o argumento no válido"), QString()}, -1,
                               QStringLiteral("UltimoClienteProveedor"));
        return QString();
    }
    const long long siguiente = static_cast<long long>(vb::Val(ultimo)) + 1;
    return Titulo + QString::number(siguiente).rightJustified(largo - largoTitulo, QLatin1Char('0'));
}

// resultado is written only when a matching row is found; on the other paths it keeps what the
// caller passed and the label shows dots.
void UsuarioVentana::CargarDescUnegocio(const QString& Pdv, QString& resultado) {
    if (Pdv.isEmpty()) {
        w_.Controles().LblDescPDV->setText(QStringLiteral("..."));
        return;
    }
    const QString tc = w_.FNTC();
    QString letra = w_.Cabecera().TextoCaja(QStringLiteral("LETRA")).trimmed().toUpper();
    if (letra.isEmpty()) {
        // An empty letter gets a default only for these types and TK; for another type it stays
        // empty and the list check below ends the search.
        if (Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("TKFC")}))
            letra = QStringLiteral("A");
        else if (IgualTexto(tc, QStringLiteral("TK")))
            letra = QStringLiteral("X");
    }
    // The letter names a column: only the letters that have one reach the statement.
    static const QStringList letras{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"),
                                    QStringLiteral("M"), QStringLiteral("R"), QStringLiteral("X")};
    if (!letras.contains(letra)) {
        w_.Controles().LblDescPDV->setText(QStringLiteral("..."));
        return;
    }
    DB_Dll& db = gDB();
    // The letter becomes the column prefix: "A" searches A_SUC_DEFAULT for the point of sale.
    QString sql = QStringLiteral("SELECT Unegocio FROM V_TA_CPTE WHERE CODIGO=") + db.SQLValue(tc) + QStringLiteral(" AND ") +
                  letra + QStringLiteral("_SUC_DEFAULT=") + db.SQLValue(Pdv);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // Both the row test and the unit are taken before the recordset closes.
    const bool hay = rs.State() == Recordset::adStateOpen && !rs.Eof();
    const QString unidad = hay ? Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Unegocio"))).trimmed() : QString();
    db.CierraRecordset(rs);
    if (!hay) {
        w_.Controles().LblDescPDV->setText(QStringLiteral("..."));
        return;
    }
    resultado = db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("Descripcion")).toString();
    w_.Controles().LblDescPDV->setText(resultado);
    // repaint() draws at once, so the new text shows before numbering starts; update() would wait
    // for the event loop.
    w_.Controles().LblDescPDV->repaint();
    w_.Cabecera().AsignarNumeroComprobante(false);
}
