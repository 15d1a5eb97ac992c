#include "entry/pending/CargaPendiente.h"

#include <QCoreApplication>
#include <cmath>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"

namespace pendientes {

namespace {
bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The first article line whose code, fitted to 25 characters, equals the article; -1 when none.
int FilaDeArticulo(FlexGrid& g, const QString& articulo) {
    for (int fila = 1; fila < g.Rows(); ++fila) {
        g.SetRow(fila);
        if (Igual(Utilidades::AjustaLargo(g.TextMatrix(fila, ColArt::Codigo), 25), articulo)) return fila;
    }
    return -1;
}

// A list cell with one more value: the whole value into a blank cell, else without its first
// character (the separator the value brings).
QString AgregaALista(const QString& celda, const QString& valor) {
    return celda.trimmed().isEmpty() ? celda + valor : celda + valor.mid(1);
}

QString Literal(const DB_Dll& db, const QString& texto) { return db.SQLValue(texto); }
}  // namespace

void AgregaCondicion(QString& filtro, const QString& condicion, const QString& union_, const QString& apertura) {
    filtro += (filtro.trimmed().isEmpty() ? apertura : union_) + condicion;
}

void AgregaCondicionCuenta(const DB_Dll& db, QString& filtro, const QString& cuenta, const QString& tituloClientes) {
    if (cuenta.isEmpty() || Igual(cuenta, tituloClientes)) return;
    AgregaCondicion(filtro, QStringLiteral(" CUENTA = ") + Literal(db, cuenta.trimmed()));
}

QString FiltroPresupuestos(const DB_Dll& db, const EntradaFiltro& e) {
    QString f;
    AgregaCondicionCuenta(db, f, e.cuenta, e.tituloClientes);
    return f;
}

QString FiltroOrdenesTrabajo(const DB_Dll& db, const EntradaFiltro& e) {
    QString f;
    if (e.requiereAprobacion)
        f = QStringLiteral(" (FINALIZADA = 1) AND (IDCOMPLEMENTO = 0) AND (APROBADO = 1)");
    else if (e.otTareasParciales)
        f = QStringLiteral("  (IDCOMPLEMENTO = 0)");
    else if (Igual(e.tcVentana, QStringLiteral("PR")))
        f = QStringLiteral(" (FINALIZADA = 0) AND (IDCOMPLEMENTO = 0)");
    else
        f = QStringLiteral(" (FINALIZADA = 1) AND (IDCOMPLEMENTO = 0)");
    AgregaCondicionCuenta(db, f, e.cuenta, e.tituloClientes);
    return f;
}

QString FiltroRemitos(const DB_Dll& db, const EntradaFiltro& e) {
    QString f;
    AgregaCondicionCuenta(db, f, e.cuentaSinRecortar, e.tituloClientes);
    // Notes issued to the distribution centre are not invoiced to it.
    if (Igual(e.tcVentana, QStringLiteral("FC")) && !e.cuentaCtroDist.isEmpty())
        AgregaCondicion(f, QStringLiteral(" CUENTA <> ") + Literal(db, e.cuentaCtroDist.trimmed()));
    const QString y = QStringLiteral(" and ");
    const QString blanco = QStringLiteral(" ");
    if (e.modo.mDevolucionComodato)
        AgregaCondicion(f, QStringLiteral("  (ENCOMODATO = 1 ) and FINALIZADA = 0 "), y, blanco);
    else
        AgregaCondicion(f, QStringLiteral("  (ENCOMODATO = 0 OR ENCOMODATO IS NULL)"), y, blanco);
    if (e.remitosContado) AgregaCondicion(f, QStringLiteral("  (fecha=fechaestfin)"), y, blanco);
    return f;
}

QString FiltroPedidos(const DB_Dll& db, const EntradaFiltro& e) {
    QString f;
    if (!e.cuenta.isEmpty() && !Igual(e.cuenta, e.tituloClientes)) {
        AgregaCondicionCuenta(db, f, e.cuenta, e.tituloClientes);
        if (e.modo.PedidosCD() && !e.unegocioDestino.trimmed().isEmpty())
            AgregaCondicion(f, QStringLiteral(" UNEGOCIO = ") + Literal(db, e.unegocioDestino) +
                                   QStringLiteral(" AND FECHAFINALIZACION IS NULL "));
    }
    if (e.modo.mRemitoTransferencia)
        AgregaCondicion(f, QStringLiteral(" UNEGOCIO_DESTINO = ") + Literal(db, e.unegocio) +
                               QStringLiteral(" AND FECHAFINALIZACION IS NULL "));
    return f;
}

void CierraFiltroPedidos(const DB_Dll& db, QString& filtro, const QString& cuentaCtroDist) {
    AgregaCondicion(filtro, QStringLiteral(" CUENTA <> ") + Literal(db, cuentaCtroDist.trimmed()) +
                                QStringLiteral(" AND (FINALIZADA = 0 AND ANULADA = 0 AND BLOQUEADA = 0) "));
}

QString FiltroNotasCreditoPendientes(const DB_Dll& db, const EntradaFiltro& e) {
    QString f = QStringLiteral(" (CONCILIADO = 0 OR CONCILIADO IS NULL)");
    // An account no longer than the suppliers' heading names no supplier: first rows only.
    if (e.cuentaSinRecortar.size() > e.tituloProveedores.size())
        f += QStringLiteral(" AND CUENTA = ") + Literal(db, e.cuentaSinRecortar.trimmed());
    else
        f += QStringLiteral(" AND SECUENCIA = 1");
    return f;
}

QString FiltroPorCuenta(const DB_Dll& db, const QString& tipo, const QString& cuenta) {
    QString f;
    if (cuenta.isEmpty()) return f;
    const QString campo =
        Igual(tipo, QStringLiteral("RM/TRANSPORTE")) ? QStringLiteral(" CUENTAPROVEEDOR = ") : QStringLiteral(" CUENTA = ");
    AgregaCondicion(f, campo + Literal(db, cuenta));
    return f;
}

QString TCDeTipo(const QString& tipo) {
    static const char* const kTipos[][2] = {{"PR/PENDIENTES", "PR"}, {"OT/PENDIENTES", "OT"}, {"NP/PENDIENTES", "NP"},
                                            {"RM/PENDIENTES", "RM"}, {"FP/PENDIENTES", "FP"}, {"RM/TRANSPORTE", "RM"}};
    for (const auto& t : kTipos)
        if (Igual(tipo, QString::fromLatin1(t[0]))) return QString::fromLatin1(t[1]);
    return tipo;
}

QString ComplementoNumerico(const QString& texto) {
    const double v = vb::Val(texto);
    QString n = v == std::floor(v) && std::fabs(v) < 1e15 ? QString::number(qint64(std::fabs(v)))
                                                          : QString::number(std::fabs(v), 'g', 15);
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + n;
}

QString TransporteDeCabecera(const QString& nombre, const QString& domicilio) {
    return nombre.left(100).leftJustified(100, QLatin1Char(' ')) + domicilio;
}

void CantidadesPreparadas(DB_Dll& db, FlexGrid& g, const QString& TC, const QString& clave, const QString& unidadBL,
                          const QString& unidadKG) {
    const int filas = g.Rows();
    for (int fila = 1; fila < filas; ++fila) {
        // A long order lets the window repaint and take input between rows.
        QCoreApplication::processEvents();
        g.SetRow(fila);
        const QString codigo = Utilidades::AjustaLargo(g.TextMatrix(fila, ColArt::Codigo), 25);
        QString sql =
            QStringLiteral(" Select idarticulo, Cantidad, cantidadud, idunidad, idunidadbase, cantidadafacturar, "
                           "CANTIDADAFACTURARUD  From v_mv_cpteinsumos ") +
            QStringLiteral(" WHERE  v_mv_cpteinsumos.TC=") + db.SQLValue(TC, QStringLiteral("'")) +
            QStringLiteral(" and  v_mv_cpteinsumos.idcomprobante= ") + db.SQLValue(clave, QStringLiteral("'")) +
            QStringLiteral(" and idarticulo = ") + db.SQLValue(codigo);
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
            db.CierraRecordset(rs);
            continue;
        }
        const QString B = Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("cantidadafacturar"))));
        const QString U =
            Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("CANTIDADAFACTURARUD"))));
        const Currency base = Utilidades::ValorMoneda(B);
        if (base == Currency()) {
            g.SetTextMatrix(fila, ColArt::Cantidad, QStringLiteral("0"));
            g.SetTextMatrix(fila, ColArt::CantidadBase, QStringLiteral("0"));
            db.CierraRecordset(rs);
            continue;
        }
        const double antes = Utilidades::ValorDoble(g.TextMatrix(fila, ColArt::Cantidad));
        g.SetTextMatrix(fila, ColArt::Cantidad, B);
        // The line's totals follow the quantity still to invoice.
        if (antes != 0 && base.ToDouble() != antes) {
            const Currency total = Currency::DesdeDouble(Utilidades::ValorMoneda(g.TextMatrix(fila, ColArt::Total)).ToDouble() *
                                                         base.ToDouble() / antes);
            g.SetTextMatrix(fila, ColArt::Total, vb::CStr(total));
            g.SetTextMatrix(fila, ColArt::TotalFinal,
                            vb::CStr(total + Currency::DesdeDouble(base.ToDouble() *
                                                                   Utilidades::ValorMoneda(g.TextMatrix(fila, ColArt::Impuestos)).ToDouble())));
        }
        const Currency segunda = Utilidades::ValorMoneda(U);
        if (!ValorBooleano(g.TextMatrix(fila, ColArt::Pesable)) || (segunda / base).ToDouble() <= 0) {
            db.CierraRecordset(rs);
            continue;
        }
        // Prepared in its second unit: the line is turned over to that unit.
        g.SetTextMatrix(fila, ColArt::Cantidad, U);
        const QString unidad = g.TextMatrix(fila, ColArt::Unidad);
        g.SetTextMatrix(fila, ColArt::Unidad, g.TextMatrix(fila, ColArt::UnidadBase));
        g.SetTextMatrix(fila, ColArt::UnidadBase, unidad);
        double factor = segunda.ToDouble() / base.ToDouble();
        const QString idUnidad = Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("idunidad"))));
        const QString idBase = Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("idunidadbase"))));
        if (Igual(idUnidad.trimmed(), unidadBL.trimmed()) && Igual(idBase.trimmed(), unidadKG.trimmed()))
            factor = Utilidades::ValorDoble(
                Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("cantidadud")))));
        db.CierraRecordset(rs);
        g.SetTextMatrix(fila, ColArt::CantidadBase, U);
        g.SetTextMatrix(fila, ColArt::Coeficiente, QStringLiteral("1"));
        g.SetTextMatrix(fila, ColArt::TipoCoeficiente, QStringLiteral("*"));
        g.SetTextMatrix(fila, ColArt::UnidadCargada, g.TextMatrix(fila, ColArt::Unidad));
        for (int col : {ColArt::Costo, ColArt::ImporteListaCargado, ColArt::PrecioSinIVA, ColArt::Libre45, ColArt::Importe}) {
            // A factor of 0 (a bulk line without its kilograms) is an error, as a division by 0.
            if (factor == 0) vb::err::Lanza(11);
            const double v = Utilidades::ValorMoneda(g.TextMatrix(fila, col)).ToDouble() / factor;
            g.SetTextMatrix(fila, col, FmtMoneda(vb::CStr(v)));
        }
        g.SetTextMatrix(fila, ColArt::PrecioAnterior, g.TextMatrix(fila, ColArt::Importe));
        g.SetTextMatrix(fila, ColArt::RestoPorAplicar, U);
    }
}

void LotesSeriesPreparados(DB_Dll& db, FlexGrid& g, const QString& TC, const QString& clave) {
    QString sql =
        QStringLiteral(" Select idarticulo,nroserie,nrolote From MV_PREPARACION_DETALLES, MV_PREPARACION ") +
        QStringLiteral(" WHERE MV_PREPARACION_DETALLES.TC=") + db.SQLValue(TC, QStringLiteral("'")) +
        QStringLiteral(" and MV_PREPARACION_DETALLES.idcomprobante= ") + db.SQLValue(clave, QStringLiteral("'")) +
        QStringLiteral(" and MV_PREPARACION.idpreparacion = MV_PREPARACION_DETALLES.idpreparacion") +
        QStringLiteral(" and not MV_PREPARACION.fecha_finalizacion is null ");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() != Recordset::adStateOpen) return;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int fila = FilaDeArticulo(g, Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdArticulo"))));
        if (fila < 0) continue;
        g.SetTextMatrix(fila, ColArt::NroLote, AgregaALista(g.TextMatrix(fila, ColArt::NroLote),
                                                           Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("NroLote")))));
        g.SetTextMatrix(fila, ColArt::NroSerie, AgregaALista(g.TextMatrix(fila, ColArt::NroSerie),
                                                            Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("NroSerie")))));
    }
    db.CierraRecordset(rs);
}

const QString kCaptionDiferencias = QStringLiteral("CODIGO           -  PRECIO ORIGINAL   - P. ACTUAL ");

QString FilaDiferencia(const QString& codigo, const QString& cargado, const QString& actual) {
    return QStringLiteral("\r\n") + Utilidades::AlineaIzquierda(codigo.trimmed(), 25) + QStringLiteral(" ") +
           Utilidades::AlineaDerecha(cargado, 15) + QStringLiteral("  ") + Utilidades::AlineaDerecha(actual, 15);
}

QString PreguntaDiferencias(const QString& informe) {
    return QStringLiteral("Se detectaron diferencias de precios (entre la fecha de carga del comprobante y la fecha "
                          "actual); en los siguientes articulos") +
           QStringLiteral("\r\n") + informe + QStringLiteral("\r\n") +
           QStringLiteral("-DESEA QUE EL SISTEMA ACTUALICE A LOS PRECIOS ACTUALES");
}

QStringList CortaTexto(const QString& texto, int largo) {
    QStringList piezas;
    QString resto = texto;
    do {
        piezas << resto.left(largo);
        resto = resto.mid(largo);
    } while (!resto.isEmpty());
    return piezas;
}

Currency ImporteBonoSinIva(const Currency& total, double piva, double pivaRec, const QString& condicionIva) {
    const QString c = condicionIva.trimmed();
    const double tasa = (c == u"2" || c == u"6") ? piva + pivaRec : piva;
    return Currency::DesdeDouble(total.ToDouble() / (tasa / 100 + 1));
}

}  // namespace pendientes
