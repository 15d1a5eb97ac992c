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
    // every other save of it waits for.
    Recordset cab = c.Execute(QStringLiteral("SELECT ID, ANULADA, FINALIZADA FROM V_MV_CPTE") +
                              (bloquea ? QStringLiteral(" WITH (UPDLOCK)") : QString()) + Donde(tc, id));
    if (cab.Eof()) return e;
    e.existe = true;
    e.anulada = cab.Campo(1).toInt() != 0;
    e.finalizada = cab.Campo(2).toInt() != 0;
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

QString TextoCambio(const QString& tc, const QString& id, const Estado& antes, const Estado& ahora) {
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
    return QStringLiteral("El comprobante ") + nombre + QStringLiteral(" fue modificado en otro puesto") + cola;
}

QString Verifica(const Cargados& lista, const QList<std::pair<QString, QString>>& referidos) {
    // Locked in one order on every desk, so two saves never wait on each other's rows.
    Cargados vistos;
    for (const Cargado& x : lista)
        if (std::any_of(referidos.begin(), referidos.end(),
                        [&](const auto& r) { return Igual(r.first, x.tc) && Igual(r.second, x.id); }))
            vistos.append(x);
    std::sort(vistos.begin(), vistos.end(), [](const Cargado& a, const Cargado& b) {
        return std::pair(a.tc.toUpper(), a.id.toUpper()) < std::pair(b.tc.toUpper(), b.id.toUpper());
    });
    for (const Cargado& x : vistos) {
        const QString texto = TextoCambio(x.tc, x.id, x.estado, Lee(x.tc, x.id, true));
        if (!texto.isEmpty()) return texto;
    }
    return QString();
}

}  // namespace cargados
