#include "entry/document/EstadoCargado.h"

#include <QCryptographicHash>
#include <algorithm>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"

namespace cargados {
namespace {

QString Texto(const QString& v) { return gDB().SQLValue(v, QStringLiteral("'")); }

QString Donde(const QString& tc, const QString& id) {
    return QStringLiteral(" WHERE TC = ") + Texto(Utilidades::AjustaLargo(tc.trimmed(), 4)) +
           QStringLiteral(" AND IDCOMPROBANTE = ") + Texto(id.trimmed()) + QStringLiteral(" AND IDCOMPLEMENTO = 0");
}

void Suma(QCryptographicHash& h, const QVariant& v) {
    // A null and an empty text differ.
    h.addData(v.isNull() ? QByteArrayView("\1") : QByteArrayView(v.toString().toUtf8()));
    h.addData(QByteArrayView("\0", 1));
}

bool Igual(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

}  // namespace

Estado Lee(const QString& tc, const QString& id, bool bloquea) {
    Conexion& c = gDB().gCnn();
    Estado e;
    QCryptographicHash h(QCryptographicHash::Sha1);
    // The header first: under the lock, the lines and applications read after it are the ones
    // every other save of it waits for. Besides its key and flags, the columns other desks
    // write in place on a stored document: the authorisation desk's block flag, the approval,
    // the remarks (its own and the hand-held's), the preparation desk's date, the closing date
    // and choice of a finished order, the mark of a consumed advance invoice.
    // A login the server holds reads the header through its proposal's view, which locks nothing:
    // the server's function locks it and gives it back.
    const bool porElServidor = bloquea && c.motor() == Motor::Postgres && c.Retenida();
    const QString origen = porElServidor ? QStringLiteral("zq_bloquea_comprobante(") + Texto(Utilidades::AjustaLargo(tc.trimmed(), 4)) +
                                               QStringLiteral(", ") + Texto(id.trimmed()) + QLatin1Char(')')
                                         : QStringLiteral("V_MV_CPTE") + (bloquea ? QStringLiteral(" WITH (UPDLOCK)") : QString());
    Recordset cab = c.Execute(QStringLiteral("SELECT ID, ANULADA, FINALIZADA, BLOQUEADA, APROBADO, OBSERVACIONES, COMENTARIOS, "
                                             "FECHAPREPARACION, FECHAFINALIZACION, CERRADA, ANTICIPO FROM ") +
                              origen + Donde(tc, id));
    if (cab.Eof()) return e;
    e.existe = true;
    e.anulada = cab.Campo(1).toInt() != 0;
    e.finalizada = cab.Campo(2).toInt() != 0;
    e.bloqueada = cab.Campo(3).toInt() != 0;
    if (!cab.Campo(4).isNull()) e.aprobado = cab.Campo(4).toInt() != 0;
    QCryptographicHash enSuLugar(QCryptographicHash::Sha1);
    for (int i = 5; i <= 10; ++i) Suma(enSuLugar, cab.Campo(i));
    e.cabecera = enSuLugar.result();
    // A replaced document is written again under a new row: its key changes with every save.
    Suma(h, cab.Campo(0));
    // What a change of its lines by another desk alters: what they hold, what is prepared or
    // left to invoice of them, and their keys (a replaced document's lines are new rows).
    Recordset lineas = c.Execute(QStringLiteral("SELECT ID, SECUENCIA, IDARTICULO, DESCRIPCION, CANTIDAD, CANTIDADUD, "
                                                "CANTIDADPREPARADA, CANTIDADPREPARADAUD, CANTIDADAFACTURAR, "
                                                "CANTIDADAFACTURARUD, CANTIDAD_ORIGEN, IMPORTE, TOTAL, RECEPCION, IDDEPOSITO "
                                                "FROM V_MV_CPTEINSUMOS") +
                                 Donde(tc, id) + QStringLiteral(" ORDER BY ID"));
    const int campos = static_cast<int>(lineas.Campos().size());
    for (; !lineas.Eof(); lineas.MoveNext())
        for (int i = 0; i < campos; ++i) Suma(h, lineas.Campo(i));
    e.huella = h.result();
    Recordset apl = c.Execute(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION WHERE TCO_ORIGEN = ") +
                              Texto(Utilidades::AjustaLargo(tc.trimmed(), 4)) + QStringLiteral(" AND IDCOMPROBANTE_ORIGEN = ") +
                              Texto(id.trimmed()));
    e.aplicaciones = apl.Eof() ? 0 : apl.Campo(0).toLongLong();
    return e;
}

void Anota(Cargados& lista, const QString& tc, const QString& id, const Estado& estado) {
    lista.removeIf([&](const Cargado& x) { return Igual(x.tc, tc) && Igual(x.id, id); });
    lista.append(Cargado{tc.trimmed(), id.trimmed(), estado});
}

void AnotaBloqueo(Cargados& lista, const QString& tc, const QString& id, bool bloqueada) {
    for (Cargado& x : lista)
        if (Igual(x.tc, tc) && Igual(x.id, id)) x.estado.bloqueada = bloqueada;
}

QString TextoCambio(const QString& tc, const QString& id, const Estado& antes, const Estado& ahora, Papel papel) {
    if (antes == ahora) return QString();
    const QString nombre = tc.trimmed() + QLatin1Char(' ') + id.trimmed();
    const QString cola = QStringLiteral(" desde que se cargó: el comprobante no se grabó. Vuelva a cargarlo.");
    if (!ahora.existe) return QStringLiteral("El comprobante ") + nombre + QStringLiteral(" fue eliminado") + cola;
    if (ahora.anulada && !antes.anulada)
        return QStringLiteral("El Comprobante Fue Anulado Previamente") + QStringLiteral("\r\n\r\n") +
               QStringLiteral("El comprobante ") + nombre + QStringLiteral(" fue anulado") + cola;
    if (ahora.finalizada && !antes.finalizada)
        return QStringLiteral("El comprobante ") + nombre + QStringLiteral(" fue finalizado en otro puesto") + cola;
    if (ahora.aplicaciones != antes.aplicaciones)
        return QStringLiteral("El comprobante ") + nombre + QStringLiteral(" fue aplicado en otro comprobante") + cola;
    const QString modificado = QStringLiteral("El comprobante ") + nombre + QStringLiteral(" fue modificado en otro puesto") + cola;
    // Written again from this desk's values, the replaced document would lose whatever another
    // desk changed in its header.
    if (papel == Papel::Reemplazado) return modificado;
    // An origin must still be what its picker or load took: a released order, a quote not
    // refused its approval.
    if (ahora.bloqueada && !antes.bloqueada)
        return QStringLiteral("El comprobante ") + nombre + QStringLiteral(" fue bloqueado en otro puesto") + cola;
    if (ahora.aprobado == false && antes.aprobado != false)
        return QStringLiteral("El Comprobante seleccionado no fue aprobado!!!!") + QStringLiteral("\r\n\r\n") +
               QStringLiteral("El comprobante ") + nombre + QStringLiteral(" fue desaprobado en otro puesto") + cola;
    if (ahora.huella != antes.huella || ahora.finalizada != antes.finalizada || ahora.anulada != antes.anulada) return modificado;
    // Released, approved, its remarks or dates written: the save applies it all the same.
    return QString();
}

QString Verifica(const Cargados& lista, const QList<Referido>& referidos) {
    // Locked in one order on every desk, so two saves never wait on each other's rows.
    QList<std::pair<Cargado, Papel>> vistos;
    for (const Cargado& x : lista) {
        bool referido = false;
        Papel papel = Papel::Origen;
        for (const Referido& r : referidos)
            if (Igual(r.tc, x.tc) && Igual(r.id, x.id)) {
                referido = true;
                if (r.papel == Papel::Reemplazado) papel = Papel::Reemplazado;
            }
        if (referido) vistos.append({x, papel});
    }
    std::sort(vistos.begin(), vistos.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.tc.toUpper(), a.first.id.toUpper()) < std::pair(b.first.tc.toUpper(), b.first.id.toUpper());
    });
    for (const auto& [x, papel] : vistos) {
        const QString texto = TextoCambio(x.tc, x.id, x.estado, Lee(x.tc, x.id, true), papel);
        if (!texto.isEmpty()) return texto;
    }
    return QString();
}

}  // namespace cargados
