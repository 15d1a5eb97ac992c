// The entry window's field lookups (F5 or CONSULTAR on the focused box) and the focus handlers
// of the header boxes that arm them: the lookup is chosen by the box's Tag, the choice written
// into the box and accepted through the box's own key handler, as if typed.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/validation/LineasDeVentana.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/validation/ValidacionVentana.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lookup/Def_QConsulta.h"
#include "payment/means/CamposDialogo.h"
#include "platform/controles/Controles.h"
#include "platform/controles/Foco.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModConsultas.h"
#include "routines/ModCuentas.h"
#include "routines/puertos/Consultas.h"
#include "ui/actionbar/UtilKov.h"

namespace {

// A list lookup: the value of column `devuelto` of the chosen row; "" when none.
QString Lista(const QString& sql, const QString& devuelto, const QStringList& otras = {}, const QString& where = QString(),
              const QString& valoresDefault = QString(), QVariantList* valores = nullptr) {
    // Settings and answer live in the same Consultas object: CampoDevuelto has to be set before
    // ConsultaSearch, and ValorDevuelto and Valores read right after it, before another lookup
    // uses the object.
    Consultas& c = gConsultas();
    c.CampoDevuelto = devuelto;
    // ConsultaSearch takes a pointer to a modifiable list, so it gets a local copy and the
    // caller's `otras` stays as it was.
    QStringList columnas = otras;
    c.ConsultaSearch(sql, &columnas, QString(), QString(), where, QString(), false, valoresDefault);
    if (valores) *valores = c.Valores;
    return c.ValorDevuelto.toString();
}
}  // namespace

// Prepares what cmdConsultar and txtfields_Validate work from: the current box, its text on entry
// and whether a lookup is on offer. An index outside the list is ignored.
void TeclasVentana::txtfields_GotFocus(int Index) {
    if (Index < 0 || Index >= w_.Controles().txtfields.size()) return;
    QLineEdit* caja = w_.Controles().txtfields[Index];
    // Leaving it without an accepting key validates it again.
    caja->setProperty("CausesValidation", true);
    // txtfields_Validate compares against this text to tell a box passed through empty from one
    // the user has just emptied.
    caja->setProperty("TextoAlEntrar", caja->text());
    // The Tag names the lookup, so a box without one gets the lookup disabled; cmdConsultar also
    // returns false for an empty Tag.
    w_.Controles().UtilKov1->setConsultaEnabled(!controles::Tag(caja).isEmpty());
    // cmdConsultar reads this pointer and not Qt's focus widget, so the lookup still knows its box
    // when the focus has moved since.
    w_.mCampoActual = caja;
    pago::ColoresDeFoco(caja);
    // With several currencies in use, the currency can be changed while AP_NUMERO is blank; once
    // it holds a number the combo is locked. This is worked out again at each focus of a header
    // box.
    if (gUsaMultilesMonedas) w_.Controles().CmbMoneda->setEnabled(w_.Cabecera().TextoCaja(QStringLiteral("AP_NUMERO")).trimmed().isEmpty());
    // The length comes from the trimmed text, so trailing padding stays out of the selection: "AB
    // " selects 2 characters.
    caja->setSelection(0, static_cast<int>(caja->text().trimmed().size()));
}

// The lookup is enabled here without looking at the Tag, though cmdConsultar still picks its
// branch by the Tag of this box.
void TeclasVentana::txtReparto_GotFocus() {
    w_.mCampoActual = w_.Controles().txtReparto;
    w_.Controles().UtilKov1->setConsultaEnabled(true);
    pago::ColoresDeFoco(w_.Controles().txtReparto);
    w_.Controles().txtReparto->selectAll();
}

// Checks a header box as the focus leaves it. The early returns skip exits not made by the user,
// boxes whose CausesValidation is off and documents that have no NUMERO yet.
void TeclasVentana::txtfields_Validate(QLineEdit* caja, Qt::FocusReason razon) {
    if (!controles::SalidaDelUsuario(razon)) return;
    // CampoValida may itself move the focus and bring control back here; the flag stops a second
    // validation from starting inside the first.
    if (validandoAlSalir_ || !caja->property("CausesValidation").toBool()) return;
    if (w_.Cabecera().TextoCaja(QStringLiteral("NUMERO")).trimmed().isEmpty()) return;
    // A box passed through empty holds nothing to check: Tab and Shift+Tab cross the open boxes
    // of header entry before any customer without a refusal for each. An emptied box still goes
    // through (an emptied account blanks the header).
    if (caja->text().trimmed().isEmpty() && caja->property("TextoAlEntrar").toString().trimmed().isEmpty()) return;
    // The focus leaves even when the box is refused.
    validandoAlSalir_ = true;
    // The guard clears the flag on every way out, an exception included. Left set, it would stop
    // any later box from being validated on exit.
    const auto libera = qScopeGuard([this] { validandoAlSalir_ = false; });
    w_.Validacion().CampoValida(caja);
}

// Most branches leave their choice in `elegido` for the common ending, which writes it into the
// box and accepts it. Branches that fill other boxes, or hand the work to the lines object, return
// on their own. False generally means that nothing was written into the focused box.
bool TeclasVentana::cmdConsultar() {
    QLineEdit* activo = w_.mCampoActual;
    if (!activo) return false;
    DB_Dll& db = gDB();
    const QString cuenta = w_.Cabecera().TextoCaja(QStringLiteral("CUENTA"));
    QString tag = controles::Tag(activo);
    // The replacement comes before the branches are tested, so the motives box is looked up by the
    // table in mTablaMotivos. If that is empty, the empty-Tag test below ends the lookup.
    if (EsCodigo(tag, "V_TA_MotivoVta")) tag = w_.modo.mTablaMotivos;
    // The lines object does this lookup and places its own result, so the answer is true whether
    // or not something was chosen. ArticuloMarca works the same way.
    if (EsCodigo(tag, "Marca")) {
        w_.Lineas().ConsultaMarca();
        return true;
    }
    if (EsCodigo(tag, "ArticuloMarca")) {
        w_.Lineas().ConsultaArticuloMarca();
        return true;
    }
    if (tag.isEmpty()) return false;
    const QString nombre = activo->objectName();
    const bool cabecera = EsCodigo(nombre, "txtfields");
    int enter = 13;
    // The box that had the focus, accepted as if Enter were pressed.
    auto enterEnCaja = [&] {
        int tecla = 13;
        txtfields_KeyDown(controles::Indice(activo), tecla, 0);
    };

    QString elegido;
    if (EsCodigo(tag, "VT_CLIENTES") || EsCodigo(tag, "VT_CLIENTESVS")) {
        // In this mode the user picks a business unit instead of a customer: the unit goes to
        // gUnegocioDestino and the account is set to mCuentaCtroDist. False is returned because
        // the common ending has nothing to put in the box.
        if (w_.modo.mSoloNotasPedidoCD) {
            w_.parametros.gUnegocioDestino = Lista(QStringLiteral("v_ta_unidadnegocio"), QStringLiteral("CODIGO"));
            w_.Cabecera().FijaCaja(QStringLiteral("Cuenta"), w_.documento.mCuentaCtroDist.trimmed());
            const QString tc = w_.FNTC();
            const QString descripcion = vb::CStr(db.DatosTabla(QStringLiteral("v_ta_unidadnegocio"), w_.parametros.gUnegocioDestino,
                                                               QStringLiteral("Descripcion"), QStringLiteral("Codigo"), 8,
                                                               QString(), true));
            // Document types other than NP and RM keep the window title they had.
            if (tc == u"NP") w_.setWindowTitle(QStringLiteral("Nota de Pedido a: ") + w_.parametros.gUnegocioDestino + QLatin1Char(' ') + descripcion);
            if (tc == u"RM") w_.setWindowTitle(QStringLiteral("Transferencia a: ") + w_.parametros.gUnegocioDestino + QLatin1Char(' ') + descripcion);
            return false;
        }
        // SubConsultaLike starts from what is already typed in the box and gives the choice back
        // through `elegido`; the other path lists the table without using the typed text.
        if (gUsaConsultaLike) {
            QString tabla = w_.modo.mTablaCuentas, texto = activo->text(), condicion, a1, a2, a3;
            SubConsultaLike(tabla, texto, elegido, 0, false, condicion, a1, a2, a3);
        } else {
            // Lista accepts a bare table name, as here, or a whole SELECT, as in the branches
            // below.
            elegido = Lista(w_.modo.mTablaCuentas, QStringLiteral("CODIGO"));
        }
    } else if (EsCodigo(tag, "ma_cuentassuc")) {
        // Lists the branches of the account now in the header, leaving out those marked
        // DADA_DE_BAJA.
        elegido = Lista(QStringLiteral("SELECT SUCURSAL,RAZON_SOCIAL, CONTACTO, LOCALIDAD  FROM MA_CUENTASSUC WHERE CODIGO = ") +
                            db.SQLValue(cuenta) + QStringLiteral(" AND DADA_DE_BAJA = 0"),
                        QStringLiteral("sucursal"));
    } else if (EsCodigo(tag, "V_MV_OTS")) {
        // The work order goes into ADICIONALDMD by name and the branch returns here, so no key
        // handler runs for it.
        QString ot, complemento = QStringLiteral("0"), proveedor;
        ClsCmnCptes().ConsultaComprobante(QStringLiteral("OT"), ot, QStringLiteral(" CUENTA=") + db.SQLValue(cuenta), complemento,
                                          proveedor);
        w_.Cabecera().FijaCaja(QStringLiteral("ADICIONALDMD"), ot);
        return !ot.isEmpty();
    } else if (EsCodigo(tag, "AP_COMPROBANTES")) {
        // The account is quoted like every other typed value.
        QString id, complemento, proveedor;
        ClsCmnCptes().ConsultaComprobante(QStringLiteral("FC"), id, QStringLiteral(" CUENTA = ") + db.SQLValue(cuenta), complemento,
                                          proveedor);
        // The key is cut by position: "000100001234A" gives sucursal "0001", numero "00001234" and
        // letra "A". mid() past the end gives an empty string, so an empty key blanks the three
        // boxes.
        w_.Cabecera().FijaCaja(QStringLiteral("AP_SUCURSAL"), id.mid(0, 4));
        w_.Cabecera().FijaCaja(QStringLiteral("AP_NUMERO"), id.mid(4, 8));
        w_.Cabecera().FijaCaja(QStringLiteral("AP_LETRA"), id.mid(12, 1));
        enterEnCaja();
        return !id.isEmpty();
    } else if (EsCodigo(tag, "FECHA")) {
        QString vacia;
        elegido = Utilidades::PideFecha(vacia);
    } else if (EsCodigo(tag, "V_TA_CPRA_VTA")) {
        // CHARINDEX gives 0 when the letter is missing, so this keeps the conditions whose
        // HABILITADOPARA contains a V.
        elegido = Lista(QStringLiteral("SELECT DESCRIPCION, IDCOND_CPRA_VTA , CANTIDADDIAS, HABILITADOPARA FROM V_TA_CPRA_VTA WHERE "
                                       "CHARINDEX('V',HABILITADOPARA,1)>0 ORDER BY DESCRIPCION "),
                        QStringLiteral("IDCOND_CPRA_VTA"), {}, QString(), QStringLiteral("10"));
    } else if (EsCodigo(tag, "CLASEPR")) {
        // The code is the last character of the configuration key: a key ending in NOM_PCLASE3 is
        // offered as "3".
        elegido = Lista(QStringLiteral("select right(Clave,1) as Codigo,Valor from ta_configuracion where clave like '%NOM_PCLASE%'"),
                        QStringLiteral("Codigo"));
    } else if (EsCodigo(tag, "IMPUTACION")) {
        // The list goes as it is inside `not codigo in(...)`. When it is empty the whole condition
        // is dropped, since `in()` is not valid SQL.
        const QString excluidas = CargaCuentasContables();
        // With no posting account configured there is nothing to leave out.
        const QString fuera = excluidas.isEmpty() ? QString() : QStringLiteral(" and not codigo in(") + excluidas + QStringLiteral(")");
        QVariantList valores;
        // The IS NULL tests are needed beside the comparisons with '': in SQL a null compared with
        // '' is not true, and those accounts would drop out of the list.
        elegido = Lista(QStringLiteral("SELECT CODIGO,DESCRIPCION FROM MA_CUENTAS WHERE  (TIPOVISTA IS NULL OR TIPOVISTA = '') AND  "
                                       "(MEDIODEPAGO IS NULL OR MEDIODEPAGO = '' OR MEDIODEPAGO = 'RI' OR MEDIODEPAGO = 'RG' OR  "
                                       "MEDIODEPAGO = 'RB') AND TITULO = 0") +
                            fuera + QStringLiteral(" ORDER BY DESCRIPCION"),
                        QStringLiteral("CODIGO"), {QStringLiteral("DESCRIPCION")}, QString(), QString(), &valores);
        // Leaving before FijaCaja keeps the previous CodigoImputacion and its description when the
        // lookup is dismissed.
        if (elegido.isEmpty()) return false;
        w_.Cabecera().FijaCaja(QStringLiteral("CodigoImputacion"), elegido);
        // DESCRIPCION is the one extra column asked for, so the first of the returned values is
        // the text for the label bound to CodigoImputacion.
        for (QLabel* l : w_.Controles().lblDesc)
            if (EsCodigo(controles::DataField(l), "CodigoImputacion") && !valores.isEmpty()) l->setText(valores.first().toString());
    } else if (EsCodigo(tag, "V_TA_VENDEDORES")) {
        elegido = Lista(QStringLiteral("SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES"), QStringLiteral("IDVENDEDOR"));
    } else if (EsCodigo(tag, "V_MA_PRECIOS") || EsCodigo(tag, "V_MA_PRECIOSCAB")) {
        // For a document loaded from a work order, the setting NO refuses the lookup. Otherwise
        // the flag is cleared before the list opens and stays cleared even if nothing is chosen,
        // which also opens the V_TA_DEPOSITO and V_TA_TAREAS lookups that test it.
        if (w_.mValidacion.CargadoDesdeOT) {
            if (IgualTexto(Cfg(QStringLiteral("ModificaFaturaDeOT")).trimmed(), QStringLiteral("NO"))) return false;
            w_.mValidacion.CargadoDesdeOT = false;
        }
        elegido = Lista(QStringLiteral("SELECT IDLISTA, NOMBRE FROM V_MA_PRECIOSCAB WHERE TIPOLISTA = ") + db.SQLValue(w_.modo.mCompraVenta),
                        QStringLiteral("IDLISTA"));
    } else if (EsCodigo(tag, "V_TA_DEPOSITO")) {
        if (w_.mValidacion.CargadoDesdeOT) return false;
        elegido = Lista(QStringLiteral("SELECT IDDEPOSITO, DESCRIPCION FROM V_TA_DEPOSITO"), QStringLiteral("IDDEPOSITO"));
    } else if (EsCodigo(tag, "V_MV_REPARTO")) {
        // txtReparto has a key handler of its own, which the common ending does not call, so this
        // branch writes the box, sends Enter and returns by itself.
        const QString viaje = Lista(QStringLiteral("MV_VIAJES"), QStringLiteral("IdComprobante"));
        w_.Controles().txtReparto->setText(viaje);
        int enter = 13;
        txtReparto_KeyDown(enter, 0);
        return !viaje.isEmpty();
    } else if (EsCodigo(tag, "V_TA_Unidad")) {
        // The units depend on the article in the current row of the second grid. With a code, the
        // list holds units found on either side of that article's equivalences, and GROUP BY
        // removes the repeats the join produces. Without a code, all of v_ta_unidad is offered.
        const QString articulo = w_.Controles().MSFlexGrid2->TextMatrix(w_.Controles().MSFlexGrid2->Row(), ColArt::Codigo);
        if (!articulo.isEmpty())
            elegido = Lista(QStringLiteral("SELECT  V_TA_Unidad.Descripcion, V_TA_Unidad.IdUnidad ") +
                                QStringLiteral(" FROM V_TA_Unidad LEFT OUTER JOIN S_TA_EQUIV ON ") +
                                QStringLiteral(" V_TA_Unidad.IdUnidad = S_TA_EQUIV.IDUNIDAD OR") +
                                QStringLiteral(" V_TA_Unidad.IdUnidad = S_TA_EQUIV.IDUNIDAD_EQUIV ") +
                                QStringLiteral(" WHERE (S_TA_EQUIV.IDARTICULO = ") +
                                db.SQLValue(Utilidades::AjustaLargo(articulo.trimmed(), 25)) + QStringLiteral(") ") +
                                QStringLiteral(" GROUP BY V_TA_Unidad.Descripcion, V_TA_Unidad.IdUnidad "),
                            QStringLiteral("idunidad"));
        else
            elegido = Lista(QStringLiteral("v_ta_unidad"), QStringLiteral("idunidad"));
    } else if (EsCodigo(tag, "MA_CUENTAS/SOLOIMPUTABLES")) {
        QVariantList valores;
        const QString codigo = Lista(QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"), {QStringLiteral("DESCRIPCION")},
                                     QStringLiteral("(TIPOVISTA IS NULL OR TIPOVISTA = '') AND (MEDIODEPAGO IS NULL OR MEDIODEPAGO "
                                                    "= '' OR MEDIODEPAGO = 'RI' OR MEDIODEPAGO = 'RG' OR MEDIODEPAGO = 'RB')  AND "
                                                    "TITULO = 0"),
                                     QString(), &valores);
        // This test has to come before the marks are added: with them `elegido` would not be empty
        // and the check after the branches would let a dismissed lookup through.
        if (codigo.trimmed().isEmpty()) return false;
        const QString marca(2, QChar(255));
        // Code and description travel in one string, each preceded by two characters of code 255:
        // 1101 and Caja become "ÿÿ1101ÿÿCaja". Without a description the string ends at the second
        // mark.
        elegido = marca + codigo.trimmed() + marca + (valores.isEmpty() ? QString() : valores.first().toString().trimmed());
    } else if (EsCodigo(tag, "V_TA_TAREAS")) {
        if (w_.mValidacion.CargadoDesdeOT) return false;
        elegido = Lista(QStringLiteral("V_TA_TAREAS"), QStringLiteral("IDTAREA"), {}, QStringLiteral(" CHARINDEX('V',HABILITARPARA)>0"));
    } else if (EsCodigo(tag, "V_MA_ARTICULOS")) {
        elegido = w_.Lineas().ConsultaArticulos(activo);
        if (elegido.trimmed().isEmpty()) return false;
    } else {
        // Any other Tag is taken as a table name, and ConsultaPorTabla hands the chosen value back
        // in `devuelto`.
        QString tabla = tag, mostrar, devuelto, extra, condicion;
        ConsultaPorTabla(tabla, mostrar, devuelto, extra, true, condicion);
        elegido = devuelto;
    }

    // A dismissed lookup ends here, with the text of the box untouched.
    if (elegido.isEmpty()) return false;
    activo->setText(EsCodigo(tag, "FECHA") ? elegido : elegido.trimmed());
    // The object name decides which handler accepts the value: the header's, one of the three grid
    // editors' or that of txtaux1. A box with another name keeps the new text without any handler
    // running.
    if (cabecera) {
        if (!elegido.trimmed().isEmpty()) txtfields_KeyDown(controles::Indice(activo), enter, 0);
    } else if (EsCodigo(nombre, "txtedit")) {
        // The editor may have been hidden or lost the focus while the list was open. It is shown
        // first, because a hidden widget cannot hold the keyboard focus, and then gets Enter. The
        // other two editors follow the same order, with their own grid number.
        activo->setVisible(true);
        activo->setFocus();
        w_.Lineas().Editor_KeyDown(1, enter, 0);
    } else if (EsCodigo(nombre, "txtaux1")) {
        w_.Lineas().TxtAux1_KeyPress(enter);
    } else if (EsCodigo(nombre, "txtedit2")) {
        activo->setVisible(true);
        activo->setFocus();
        w_.Lineas().Editor_KeyDown(2, enter, 0);
    } else if (EsCodigo(nombre, "txtedit3")) {
        activo->setVisible(true);
        activo->setFocus();
        w_.Lineas().Editor_KeyDown(3, enter, 0);
    }
    // True says that a value was chosen and written; whether the handler then accepted it is not
    // reported.
    return true;
}
