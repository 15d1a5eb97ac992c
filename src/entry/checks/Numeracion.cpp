/*
 * Proposes the header's letter, point of sale and number through a list of steps that run in order
 * and share the local variables letra, sucursal and numero. The letter is settled first because
 * the number sources depend on it. The number then comes from the stored maximum, the tax
 * authority or the numbering rows, and the boxes are written, locked or unlocked, and the
 * warehouse filled. The letter shown is remembered at the end, so that the next call can tell
 * whether an authorised number still applies.
 */
#include "entry/checks/Numeracion.h"

#include <limits>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Pasos.h"
#include "ledger/numbering/ModNumeracion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "taxauthority/ModWSFE_Afip.h"

namespace {
// Case is ignored but blanks are not, so the type must arrive trimmed.
bool En(const QString& tc, std::initializer_list<const char*> lista) {
    for (const char* t : lista)
        if (tc.compare(QString::fromLatin1(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}
// Throws instead of returning null, so callers can use the reference without a test of their own.
CampoEntrada& Requerida(VentanaValidacion& v, const char* campo) {
    CampoEntrada* c = v.Caja(QString::fromLatin1(campo));
    if (!c) throw vb::ErrorVB(340, QStringLiteral("El elemento de la matriz de controles no existe: ") + QString::fromLatin1(campo));
    return *c;
}
}  // namespace

void NumerosEnabled(VentanaValidacion& ventana, bool Si) {
    for (const char* campo : {"SUCURSAL", "NUMERO", "LETRA"}) Requerida(ventana, campo).SetEnabled(Si);
}

QString SiguienteNumeroGuardado(DB_Dll& db, const QString& TC, const QString& Sucursal) {
    // The key is four digits of point of sale, eight of number and then the letter. The text
    // maximum is the highest number because the digits are zero-filled. The letter is not part of
    // the condition, so all letters of a type share this maximum.
    QString sql = QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_CPTE WHERE TC = ") + db.SQLValue(TC) +
                  QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 1, 4)= ") + db.SQLValue(Sucursal);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QString numero = QStringLiteral("00000001");
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QVariant ultimo = rs.Campo(QStringLiteral("ULTIMO"));
        // MAX over no rows still returns one row holding null, so the end-of-file test alone does
        // not detect an empty sequence. Otherwise "000100000041B" yields "00000041" and then
        // "00000042".
        if (!ultimo.isNull() && !ultimo.toString().isEmpty())
            numero = vb::Format(static_cast<long long>(vb::Val(ultimo.toString().mid(4, 8))) + 1, QStringLiteral("00000000"));
    }
    db.CierraRecordset(rs);
    return numero;
}

void AsignarNumeroComprobante(VentanaValidacion& v, DB_Dll& db, const PedidoNumeracion& p, MemoriaNumeracion& m,
                              bool Reasignar) {
    QString letra, sucursal, numero;
    bool fin = false;
    const QString unidad = p.Unegocio.trimmed();
    const QString tc = p.TC;

    // The electronic number: the tax authority's last authorised + 1, or the one already shown.
    auto electronico = [&] {
        sucursal = Requerida(v, "SUCURSAL").Text().trimmed();
        // Without a VAT condition the letter is not yet meaningful, so the service is not asked
        // and the number stays empty.
        if (Requerida(v, "CONDICIONIVA").Text().trimmed().isEmpty()) return;  // no customer yet
        // The authorised number was obtained for one letter; a different letter has to be asked
        // for again.
        if (letra != m.LetraAnterior && m.NroAutorizado) m.NroAutorizado = false;
        // The service is asked only when the box holds zero or no authorised number is remembered;
        // otherwise the number shown is reused.
        if (Utilidades::ValorMoneda(Requerida(v, "NUMERO").Text()) == Currency{} || !m.NroAutorizado) {
            // A business unit with its own electronic point of sale uses the one chosen, or else
            // its PDV. Other units keep the header's value, and PuntoVentaEFC fills in when the
            // result is blank.
            if (ValorBooleano(db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("USAEFC")).toString()))
                sucursal = !p.PuntoVentaElegido.isEmpty()
                               ? p.PuntoVentaElegido
                               : db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("PDV")).toString();
            if (sucursal.trimmed().isEmpty()) sucursal = p.PuntoVentaEFC;
            numero.clear();
            const QString autorizado = ObtieneUltimoNroAutorizado(tc, sucursal, letra, unidad).trimmed();
            // A service that could not answer leaves the number empty, never "0" + 1; "0" is a
            // point of sale with nothing authorised yet, whose first document is 1.
            if (!autorizado.isEmpty()) {
                bool ok = false;
                const long long n = autorizado.toLongLong(&ok);
                // Text that is not a number, or a value with no room for + 1 in a 32-bit integer,
                // raises the overflow error. "41" gives 42.
                if (!ok || n >= std::numeric_limits<int>::max()) throw vb::ErrorVB(6, QStringLiteral("Desbordamiento"));
                numero = QString::number(n + 1);
                // Set only after a usable answer, so a call that got none asks again next time.
                m.NroAutorizado = true;
            }
        } else {
            numero = Requerida(v, "NUMERO").Text();
        }
    };

    auto tabla = [&] {
        letra = QStringLiteral("*") + letra;
        sucursal = Requerida(v, "SUCURSAL").Text();
        bool modifica = false;
        // The call gets a copy, since tc is constant and the query below needs the original type.
        QString tipo = tc;
        Obtener_Nro_Comprobante(tipo, sucursal, numero, letra, modifica, true, Requerida(v, "Fecha").Text(), p.Unegocio);
        if (!Reasignar) return;
        QString sql = QStringLiteral("SELECT TC,IDCOMPROBANTE From V_MV_CPTE with(nolock) WHERE TC = ") + db.SQLValue(tc) +
                      QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(sucursal + numero + letra);
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        const bool tomado = rs.State() == Recordset::adStateOpen && !rs.Eof();
        db.CierraRecordset(rs);
        // Jumps past the whole stored sequence, not to the next gap: if 57 is taken and the
        // maximum is 60, the proposal is 61.
        if (tomado) numero = SiguienteNumeroGuardado(db, tc, sucursal);
    };

    QList<std::function<bool()>> pasos = {
        [&] {
            // A document being modified keeps its number; its boxes are merely enabled. Returning
            // false ends the list, so no later step touches the header.
            if (p.Modificacion) {
                NumerosEnabled(v, true);
                fin = true;
                return false;
            }
            if (tc.isEmpty()) {
                fin = true;
                return false;
            }
            return true;
        },
        [&] {
            const QString condIva = Requerida(v, "CONDICIONIVA").Text().trimmed();
            // This is the starting value; the following steps may replace it according to the
            // document type.
            letra = ObtieneLetraComprobante(p.CondIvaEmpresa, condIva);
            if (letra == u"B" && vb::Val(condIva) == 7) letra = QStringLiteral("E");
            return true;
        },
        [&] {
            if (!En(tc, {"FC", "NC", "ND"})) return true;
            // The type's row is narrowed to the business unit when there is one, with the unit
            // fitted to four characters.
            const QString condicion = unidad.isEmpty() ? QString()
                                                       : QStringLiteral("CODIGO = ") + db.SQLValue(tc) +
                                                             QStringLiteral(" AND UNEGOCIO = ") +
                                                             db.SQLValue(Utilidades::AjustaLargo(unidad, 4));
            const QString letras = db.DatosTabla(QStringLiteral("V_TA_CPTE"), tc, QStringLiteral("LETRAS"),
                                                 QStringLiteral("Codigo"), 8, condicion).toString();
            // Only a single letter other than A or B overrides the one from the VAT conditions:
            // "C" replaces it, while "AB" leaves it as worked out.
            if (letras.size() == 1 && letras.trimmed().toUpper() != u"A" && letras.trimmed().toUpper() != u"B") letra = letras;
            return true;
        },
        [&] {
            if (!En(tc, {"RM", "NP", "TK", "FP"})) return true;
            // These types take the first of their configured letters whatever the VAT conditions
            // gave, or X when none is configured. A transport delivery note overrides both with R.
            const QString letras = db.DatosTabla(QStringLiteral("V_TA_CPTE"), tc, QStringLiteral("LETRAS")).toString().trimmed();
            letra = letras.isEmpty() ? QStringLiteral("X") : letras.left(1);
            if (p.RemitoTR) letra = QStringLiteral("R");
            return true;
        },
        [&] {
            // Placed after the R of transport notes so that this setting prevails over it.
            if (p.RemitoTransferencia && Cfg(QStringLiteral("RemitosTransferenciaX")).trimmed().compare(
                                             QStringLiteral("SI"), Qt::CaseInsensitive) == 0)
                letra = QStringLiteral("X");
            return true;
        },
        [&] {
            // Point of sale 9999 bypasses the numbering rows and counts from the stored maximum,
            // always with letter X. The electronic route needs both an electronic flag and an
            // invoice, credit or debit type; an NP with the flag set still goes to the numbering
            // rows.
            if (En(tc, {"RM", "FP"}) && p.Sucursal9999) {
                sucursal = QStringLiteral("9999");
                letra = QStringLiteral("X");
                numero = SiguienteNumeroGuardado(db, tc, sucursal);
            } else if (En(tc, {"FC", "NC", "ND"}) && (p.PuntoVentaElectronico || p.CpteElectronico)) {
                electronico();
            } else {
                tabla();
            }
            return true;
        },
        [&] {
            // All three boxes are written together once the values are final: "3" becomes "0003"
            // and "42" becomes "00000042".
            Requerida(v, "SUCURSAL").SetText(RellenoNumerico(sucursal, "0000"));
            Requerida(v, "NUMERO").SetText(RellenoNumerico(numero, "00000000"));
            Requerida(v, "LETRA").SetText(letra.trimmed());
            return true;
        },
        [&] {
            // Electronic documents stay locked without a query. For the rest the type's row
            // decides, and an unknown type shows the message and stays locked as well.
            bool editable = false;
            if (!(p.PuntoVentaElectronico || p.CpteElectronico)) {
                QString sql = QStringLiteral("SELECT MODIFICANUMERACION FROM V_TA_CPTE WHERE CODIGO = ") + db.SQLValue(tc);
                Recordset rs;
                db.AbrirRecordset(sql, rs, nullptr, 0, 1);
                if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
                    dlg::MsgBox(QStringLiteral("Error Grave, el comprobante seleccionado es inexistente"), dlg::vbOKOnly,
                                identidad::NombreProyecto());
                } else {
                    const QVariant valor = rs.Campo(QStringLiteral("Modificanumeracion"));
                    // A null setting is raised as an error, not taken as "no".
                    if (valor.isNull()) throw vb::ErrorVB(94, QStringLiteral("Uso no válido de Null"));
                    editable = ValorBooleanoCampo(valor);
                }
                db.CierraRecordset(rs);
            }
            NumerosEnabled(v, editable);
            return true;
        },
        [&] {
            if (p.Revalidando) return true;
            CampoEntrada& deposito = Requerida(v, "IDDEPOSITO");
            // A warehouse already in the box is respected; only an empty one gets a default.
            if (!deposito.Text().isEmpty()) return true;
            QString valor = db.DatosTabla(QStringLiteral("V_TA_CPTE"), tc, QStringLiteral("IdDeposito")).toString().trimmed();
            if (valor.isEmpty()) valor = Cfg(QStringLiteral("DEPOSITODEFAULT")).trimmed();
            // The seller's warehouse is looked up only when neither the type nor the general
            // setting gives one.
            if (valor.isEmpty()) {
                valor = db.DatosTabla(QStringLiteral("V_TA_VENDEDORES"), Requerida(v, "IdVendedor").Text(),
                                      QStringLiteral("IdDeposito"), QStringLiteral("IdVendedor"))
                            .toString()
                            .trimmed();
                if (valor.isEmpty()) valor = Cfg(QStringLiteral("DEPOSITODEFAULT")).trimmed();
            }
            deposito.SetText(valor);
            return true;
        },
        [&] {
            // Read back from the box, so the next comparison uses the letter as shown, trimmed.
            // Modifications and calls without a type end earlier and leave the remembered letter
            // unchanged.
            m.LetraAnterior = Requerida(v, "LETRA").Text();
            return true;
        },
    };
    // The steps capture the locals by reference, so they have to run here, before the function
    // returns. A database error goes to the common handler, whose answer decides how the list
    // continues.
    EjecutaPasosConErroresVB(pasos, [&db](const ExcepcionBD& e) {
        return DecisionDeRespuesta(db.TratamientoErrores(ErrorDe(e), 18, QStringLiteral("AsignarNumeroComprobante")));
    });
    Q_UNUSED(fin);
}
