/*
 * Lets the user choose a business unit, a cash box and a point of sale from three lists read from
 * the database. The unit drives the rest: once it is selected, the points of sale are read for it,
 * and for a central administrator the cash boxes too. Each list puts its default first and selects
 * it. List entries are plain text whose first four characters are the code, which is how the
 * choice is read back. Nothing global changes until cmdSiguiente_Click.
 */
#include "dialogs/FrmUnegocio.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "sesion/Login.h"
#include "platform/controles/Controles.h"
#include "ui/appearance/ModEstilos.h"

namespace {
// Builds the text of a unit or cash box entry. The code has to fill the first four characters,
// since UnidadElegida and cmdSiguiente_Click cut it out again with left(4).
QString Entrada(const QVariant& codigo, const QVariant& descripcion) {
    return Utilidades::AlineaIzquierda(Utilidades::ValorCampoTexto(codigo), 4) + QLatin1Char(' ') +
           Utilidades::ValorCampoTexto(descripcion);
}
}  // namespace

FrmUnegocio::FrmUnegocio(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmUnegocio"));
    setWindowTitle(QStringLiteral("Cambiar Unidad de Negocio"));
    controles::FijaBorde(this, 3);
    auto* f = new QFormLayout(this);
    cboUnegocio = new QComboBox(this);
    cboUnegocio->setObjectName(QStringLiteral("cboUnegocio"));
    cboCaja = new QComboBox(this);
    cboCaja->setObjectName(QStringLiteral("cboCaja"));
    CboPDV = new QComboBox(this);
    CboPDV->setObjectName(QStringLiteral("CboPDV"));
    for (QComboBox* c : {cboUnegocio, cboCaja, CboPDV}) c->setMinimumWidth(260);
    f->addRow(QStringLiteral("Unidad de Negocio"), cboUnegocio);
    f->addRow(QStringLiteral("Caja a Utilizar"), cboCaja);
    f->addRow(QStringLiteral("Punto de Venta"), CboPDV);
    cmdSiguiente = new QPushButton(QStringLiteral("&Siguiente >>>"), this);
    cmdSiguiente->setObjectName(QStringLiteral("cmdSiguiente"));
    f->addRow(QString(), cmdSiguiente);
    connect(cmdSiguiente, &QPushButton::clicked, this, [this] { cmdSiguiente_Click(); });
    // activated fires only when the user picks an entry, not on setCurrentIndex. That is why
    // LlenaUnegocios fills the two dependent lists itself.
    connect(cboUnegocio, &QComboBox::activated, this, [this] { cboUnegocio_Click(); });
}

// "12   Norte" gives "12  " and, trimmed, "12". With no unit selected the result is empty.
QString FrmUnegocio::UnidadElegida() const { return cboUnegocio->currentText().left(4).trimmed(); }

void FrmUnegocio::Form_Load() {
    Aceptar = false;
    Utilidades::CentraFormulario(this);
    // Kept in a member because cboUnegocio_Click needs the same answer each time the unit changes.
    completo_ = EsUsuarioAdminCentral(gUsuarioLogeado);
    LlenaUnegocios(completo_);
    AplicaEstiloFormulario(this, true);
}

void FrmUnegocio::LlenaUnegocios(bool completo) {
    DB_Dll& db = gDB();
    cboUnegocio->clear();
    QString propia;
    // The inner join gives no row when the user has no unit or his unit is not in the table; the
    // list then starts without an entry of his own.
    QString sql = QStringLiteral("Select unegocio,descripcion from ta_usuarios inner join v_ta_unidadnegocio on unegocio = "
                                 "codigo where nombre = ") +
                  db.SQLValue(gUsuarioLogeado);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (!rs.Eof()) {
        cboUnegocio->addItem(Entrada(rs.Campo(0), rs.Campo(1)));
        propia = Utilidades::AjustaLargo(Utilidades::ValorCampoTexto(rs.Campo(0)), 4);
    }
    db.CierraRecordset(rs);
    // Other users stop here, with at most their own unit in the list.
    if (completo) {
        sql = QStringLiteral("Select * from v_ta_unidadnegocio  with(nolock)  order by codigo");
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        // The user's unit already heads the list, so its row is skipped here to avoid showing it
        // twice.
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.Texto(QStringLiteral("codigo")).compare(propia, Qt::CaseInsensitive) != 0)
                cboUnegocio->addItem(Entrada(rs.Campo(QStringLiteral("codigo")), rs.Campo(QStringLiteral("descripcion"))));
        db.CierraRecordset(rs);
    }
    cboUnegocio->setCurrentIndex(cboUnegocio->count() > 0 ? 0 : -1);
    // Both calls read the selected unit, so they must come after setCurrentIndex.
    LlenaCajas(completo);
    LlenaPuntosVenta();
}

void FrmUnegocio::cboUnegocio_Click() {
    // Only a central administrator may take another cash box than his own.
    LlenaCajas(completo_);
    LlenaPuntosVenta();
}

void FrmUnegocio::LlenaCajas(bool completo) {
    DB_Dll& db = gDB();
    cboCaja->clear();
    QString propia, entradaPropia;
    // The user's own cash box is looked up in both modes: it is the only entry for an ordinary
    // user and the preferred one for an administrator.
    QString sql = QStringLiteral("SELECT IDCAJA,DESCRIPCION FROM TA_USUARIOS INNER JOIN V_TA_CAJAS ON IDCAJA = IDCAJAS "
                                 "WHERE NOMBRE = ") +
                  db.SQLValue(gUsuarioLogeado);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (!rs.Eof()) {
        entradaPropia = Entrada(rs.Campo(0), rs.Campo(1));
        propia = Utilidades::AjustaLargo(Utilidades::ValorCampoTexto(rs.Campo(0)), 4);
    }
    db.CierraRecordset(rs);
    if (!completo) {
        // The selected unit plays no part in this branch.
        if (!entradaPropia.isEmpty()) cboCaja->addItem(entradaPropia);
    } else {
        const QString unidad = db.SQLValue(UnidadElegida());
        // Takes the cash boxes of the selected unit and also those assigned to no unit, whether
        // blank or null.
        sql = QStringLiteral("Select * from @ADMIN_v_ta_cajas  with(nolock)  WHERE (LTRIM(UNIDADNEGOCIO) = ") + unidad +
              QStringLiteral(" OR LTRIM(UNIDADNEGOCIO) = '' OR UNIDADNEGOCIO IS NULL ) order by idcajas");
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        for (; !rs.Eof(); rs.MoveNext()) {
            // The own box goes to the front so that it becomes the selected one: rows 1, 3, 5 with
            // own box 3 are listed as 3, 1, 5. If it does not belong to the unit it is not listed,
            // and the lowest idcajas is selected.
            if (!propia.isEmpty() && rs.Texto(QStringLiteral("idcajas")).compare(propia, Qt::CaseInsensitive) == 0)
                cboCaja->insertItem(0, entradaPropia);
            else
                cboCaja->addItem(Entrada(rs.Campo(QStringLiteral("idcajas")), rs.Campo(QStringLiteral("Descripcion"))));
        }
        db.CierraRecordset(rs);
    }
    cboCaja->setCurrentIndex(cboCaja->count() > 0 ? 0 : -1);
}

void FrmUnegocio::LlenaPuntosVenta() {
    DB_Dll& db = gDB();
    CboPDV->clear();
    // Lists the default points of sale of the document type in TCpte, for records of the selected
    // unit or of none. The grouping gives each value once.
    QString sql = QStringLiteral("select A_SUC_DEFAULT from V_TA_Cpte where rtRim(lTRIM(codigo)) = ") +
                  db.SQLValue(TCpte.trimmed()) +
                  QStringLiteral("  and ltrim(rtrim(A_SUC_DEFAULT)) <> '' and (UNEGOCIO is null or LTRIM(RTRIM(UNEGOCIO)) = ") +
                  db.SQLValue(UnidadElegida()) + QStringLiteral(") group by A_SUC_DEFAULT");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QStringList electronicos;
    if (eFAC) {
        // Up to seven settings are gathered: one for this computer, the general one, and
        // PV_eFactura1 to PV_eFactura5.
        electronicos << Cfg(QStringLiteral("PV_eFactura_") + identidad::NombreEquipo()) << Cfg(QStringLiteral("PV_eFactura"));
        for (int i = 1; i <= 5; ++i) electronicos << Cfg(QStringLiteral("PV_eFactura") + QString::number(i));
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Campo(0);
        if (v.isNull() || v.toString().trimmed().isEmpty()) continue;
        // The number is brought to four digits, so 3 becomes "0003". A setting must be written the
        // same way to match, because the texts are compared.
        const QString pdv = vb::Format(v, QStringLiteral("0000"));
        if (pdv.isEmpty()) continue;
        // When the caller's point of sale is not electronic, each row passes. Otherwise it must
        // equal one of the settings or be the PDV of a business unit.
        bool va = !eFAC;
        for (const QString& e : electronicos)
            if (!va && e.trimmed().compare(pdv.trimmed(), Qt::CaseInsensitive) == 0) va = true;
        // The table is asked only when no setting matched, which spares a query for the other
        // rows.
        if (!va) va = db.ExisteEnTabla(QStringLiteral("v_ta_unidadnegocio"), pdv, QStringLiteral("PDV"));
        if (va) CboPDV->addItem(pdv);
    }
    db.CierraRecordset(rs);
    CboPDV->setCurrentIndex(CboPDV->count() > 0 ? 0 : -1);
}

void FrmUnegocio::cmdSiguiente_Click() {
    // The codes are stored as cut, without trimming, unlike in UnidadElegida. The point of sale is
    // not copied to a global; it stays selected in CboPDV for the opener to read.
    gCaja = cboCaja->currentText().left(4);
    gUnegocio = cboUnegocio->currentText().left(4);
    Aceptar = true;
    accept();
}

// Esc and the close box both end here. gCaja and gUnegocio have not been touched, so the previous
// choice stays in force.
void FrmUnegocio::reject() {
    Aceptar = false;
    QDialog::reject();
}
