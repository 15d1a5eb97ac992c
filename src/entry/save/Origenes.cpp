#include "entry/save/Origenes.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace conductor {
namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Rows that name a task or an origin: a description and a reference of at least 17 characters.
template <typename Accion>
void FilasConReferencia(FuenteGrabacion& f, Accion accion) {
    FlexGrid* g = f.Grilla(3);
    for (int i = 1; g && i < g->Rows(); ++i)
        if (!g->TextMatrix(i, ColOtro::Detalle).trimmed().isEmpty() && g->TextMatrix(i, ColOtro::IdBono).trimmed().size() >= 17) accion(g, i);
}

}  // namespace

QString SqlMarcaBonosAcreditados(FuenteGrabacion& f, const QString& IdNC) {
    DB_Dll& db = gDB();
    FlexGrid* g = f.Grilla(3);
    QString r;
    for (int i = 1; g && i < g->Rows(); ++i) {
        if (g->TextMatrix(i, ColOtro::Detalle).trimmed().isEmpty()) continue;
        // The line names the vouchers it summed ("id,id|date", their kinds alike in the other
        // column): those are marked, never the rest of the date nor one already credited.
        const QString referencia = g->TextMatrix(i, ColOtro::IdBono);
        const int barra = static_cast<int>(referencia.indexOf(QLatin1Char('|')));
        if (barra < 0) continue;
        const QStringList ids = referencia.left(barra).split(QLatin1Char(','));
        const QStringList tipos = g->TextMatrix(i, ColOtro::TipoOrigen).split(QLatin1Char(','));
        QStringList bonos;
        for (int b = 0; b < ids.size(); ++b) {
            bool numero = false;
            const long long bono = ids[b].trimmed().toLongLong(&numero);
            if (!numero) continue;
            QString uno = QStringLiteral("IDBONO=") + QString::number(bono);
            if (b < tipos.size()) uno += QStringLiteral(" AND IDTIPOBONO=") + db.SQLValue(tipos[b]);
            bonos << QLatin1Char('(') + uno + QLatin1Char(')');
        }
        if (bonos.isEmpty()) continue;
        r += kCRLF + QStringLiteral("UPDATE V_MV_BONOS_DETALLE SET IDNC =") + db.SQLValue(IdNC) +
             QStringLiteral(" WHERE FECHARECEPCION=") + db.SQLValue(referencia.mid(barra + 1)) +
             QStringLiteral(" AND (IDNC IS NULL OR IDNC='') AND (") + bonos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    return r;
}

QString SqlMarcaTareasFacturadas(FuenteGrabacion& f, const QString& NroFactura) {
    DB_Dll& db = gDB();
    QString r;
    FilasConReferencia(f, [&](FlexGrid* g, int i) {
        const QString referencia = g->TextMatrix(i, ColOtro::IdBono);
        r += kCRLF + QStringLiteral("UPDATE V_MV_CPTETAREAS SET NROFACTURA =") + db.SQLValue(NroFactura) +
             QStringLiteral(" WHERE TC= 'OT' AND IDCOMPROBANTE = ") + db.SQLValue(referencia.mid(4, 13)) +
             QStringLiteral(" AND IDTAREA = ") + db.SQLValue(Utilidades::AjustaLargo(referencia.left(4), 4));
    });
    return r;
}

QString SqlAplicaConceptosOrigen(FuenteGrabacion& f, const QString& NroFactura) {
    DB_Dll& db = gDB();
    const QString cuenta = f.Campo(QStringLiteral("CUENTA")).trimmed();
    const QString tipo = f.FNTC();
    QString r;
    FilasConReferencia(f, [&](FlexGrid* g, int i) {
        const QString referencia = g->TextMatrix(i, ColOtro::IdBono);
        const QString origen = referencia.left(4);
        const QString clave = referencia.mid(4, 13);
        r += kCRLF +
             QStringLiteral("INSERT INTO MV_APLICACION(CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN, SUCURSAL_ORIGEN, "
                            "NUMERO_ORIGEN,LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN)  VALUES (") +
             QStringList{db.SQLValue(cuenta),
                         db.SQLValue(tipo),
                         db.SQLValue(NroFactura.mid(0, 4)),
                         db.SQLValue(NroFactura.mid(4, 8)),
                         db.SQLValue(NroFactura.mid(12, 1)),
                         db.SQLValue(origen),
                         db.SQLValue(clave.mid(0, 4)),
                         db.SQLValue(clave.mid(4, 8)),
                         db.SQLValue(clave.mid(12, 1)),
                         db.SQLValue(g->TextMatrix(i, ColOtro::Importe), QStringLiteral("@")),
                         db.SQLValue(NroFactura),
                         db.SQLValue(clave)}
                 .join(QLatin1Char(',')) +
             QStringLiteral(" )");
        r += kCRLF + QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = ") + db.SQLValue(origen) +
             QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(clave);
        r += kCRLF + QStringLiteral("UPDATE V_MV_CPTETAREAS SET NROFACTURA =") + db.SQLValue(NroFactura) +
             QStringLiteral(" WHERE TC = ") + db.SQLValue(origen) + QStringLiteral(" AND IDCOMPROBANTE = ") +
             db.SQLValue(clave);
    });
    return r;
}

}  // namespace conductor
