#include "printing/tickets/Comanderas.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/serial/PuertoSerie.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "printing/tickets/ArchivosImpresoras.h"

namespace {

const QString kRutina = QStringLiteral("ImprimeEnComandera");

// The communication control's number for a device that fails to take the bytes.
constexpr long long kErrorDispositivo = 8020;

constexpr int kAnchoDescripcionPreparacion = 27;  // ticket width 34 less the quantity
constexpr double kAnchoLineaPrecio = 33;

// ESC/POS: character size (ESC !), carriage return, alignment (ESC a); and the full cut.
QString Comando(std::initializer_list<int> bytes) {
    QString r;
    for (int b : bytes) r += QChar(b);
    return r;
}
const QString kNormalIzquierda = Comando({0x1B, 0x21, 0x00, 0x0D, 0x1B, 0x61, 0x00});
const QString kNormalCentro = Comando({0x1B, 0x21, 0x00, 0x0D, 0x1B, 0x61, 0x01});
const QString kNormalDerecha = Comando({0x1B, 0x21, 0x00, 0x0D, 0x1B, 0x61, 0x02});
const QString kAnchoCentro = Comando({0x1B, 0x21, 0x20, 0x0D, 0x1B, 0x61, 0x01});
const QString kAnchoDerecha = Comando({0x1B, 0x21, 0x20, 0x0D, 0x1B, 0x61, 0x02});
const QString kCorte = Comando({0x1D, 0x56, 0x00});

// Right-aligned in the width; a longer text is kept whole, since a cut amount would be wrong.
QString RellenaIzquierda(const QString& texto, int ancho) { return texto.rightJustified(ancho, QLatin1Char(' ')); }

QString Formato(const Currency& valor, const char* patron) {
    return vb::Format(QVariant::fromValue(valor), QString::fromLatin1(patron));
}

[[noreturn]] void Falla(long long numero, const QString& texto) { throw ExcepcionBD(ErrorPropio(numero, texto)); }

// The port number of the record: "COM" (any case) removed, a 16-bit whole number.
int16_t NumeroPuerto(const QString& puertoSerie) {
    QString t = TextoComandera(puertoSerie);
    t.remove(QStringLiteral("COM"), Qt::CaseInsensitive);
    t = t.trimmed();
    bool numero = !t.isEmpty();
    for (const QChar c : t)
        if (!c.isDigit()) numero = false;
    if (!numero) vb::err::Lanza(vb::err::kTiposNoCoinciden);
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n > 32767) vb::err::Lanza(vb::err::kDesbordamiento);
    return static_cast<int16_t>(n);
}

// What the ticket prints of the stored document.
struct ArticuloComanda {
    QString descripcion;
    QVariant cantidad;
    QVariant preparada;
    QVariant aFacturar;
    QString importe;
    QString talle;
};

struct DatosComanda {
    QString mesa;
    QString idVendedor;
    QString mozo;
    QString nombre;
    Currency total;
    QList<ArticuloComanda> articulos;
};

Currency Cantidad(const QVariant& v) { return Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(v)); }

// The quantity still to prepare; a Null in either column gives 0, which skips the line.
Currency Resto(const QVariant& cantidad, const QVariant& hecha) {
    if (cantidad.isNull() || hecha.isNull()) return Currency();
    return Cantidad(cantidad) - Cantidad(hecha);
}

// The texts sent to the printer, in order: each a command or a line.
class Ticket {
public:
    void Envia(const QString& comando) { partes_ << comando; }
    void Linea(const QString& texto = QString()) { partes_ << texto + QLatin1Char('\n'); }
    const QStringList& Partes() const { return partes_; }

private:
    QStringList partes_;
};

void LineasArticulo(Ticket& t, const ArticuloComanda& a, bool Cocina, bool Barra, bool dosLineas) {
    const Currency unitario = Utilidades::ValorMoneda(a.importe);
    Currency cantidad = Cantidad(a.cantidad);
    if (Cocina) {
        cantidad = Resto(a.cantidad, a.preparada);
        if (cantidad == Currency() || !a.talle.contains(QLatin1Char('C'), Qt::CaseInsensitive)) return;
    } else if (Barra) {
        cantidad = Resto(a.cantidad, a.aFacturar);
        if (cantidad == Currency() || !a.talle.contains(QLatin1Char('B'), Qt::CaseInsensitive)) return;
    }
    // A weighed article prints the quantity it was sold by, like any other.
    const Currency importe = (unitario * cantidad).Redondea(2);
    if (dosLineas) t.Envia(kNormalIzquierda);
    if (!Cocina && !Barra) {
        const QString detalle = QLatin1Char('[') + Formato(cantidad, "###0.00") + QStringLiteral(" X $ ") +
                                Formato(unitario, "#####0.00") + QLatin1Char(']');
        if (dosLineas) {
            t.Linea(detalle);
            t.Linea(FormateaLineaComandera(a.descripcion, importe, kAnchoLineaPrecio));
        } else {
            t.Linea(FormateaLineaComandera(detalle + QLatin1Char(' ') + a.descripcion, importe, kAnchoLineaPrecio));
        }
        return;
    }
    const int w = kAnchoDescripcionPreparacion;
    t.Linea(a.descripcion.left(w) + Formato(cantidad, "###0.00  "));
    if (a.descripcion.size() > w) t.Linea(QString(6, QLatin1Char(' ')) + a.descripcion.mid(w, w));
    if (a.descripcion.size() > 2 * w) t.Linea(QString(6, QLatin1Char(' ')) + a.descripcion.mid(2 * w, w));
}

QStringList ArmaTicket(const RegComandera& r, const QString& TC, const QString& IdComprobante, const DatosComanda& d,
                       bool Cocina, bool Barra) {
    const bool conPrecios = !Cocina && !Barra;
    Ticket t;
    if (SwitchComandera(r.ImprimeEncabezado1)) {
        t.Envia(kAnchoCentro);
        const QString texto = TextoComandera(r.TextoEncabezado1);
        t.Linea(texto.isEmpty() ? Cfg(QStringLiteral("NOMBRE")) : texto);
    }
    if (SwitchComandera(r.ImprimeEncabezado2)) {
        t.Envia(kNormalCentro);
        const QString texto = TextoComandera(r.TextoEncabezado2);
        t.Linea(texto.isEmpty() ? Cfg(QStringLiteral("CALLE")) + QLatin1Char(' ') + Cfg(QStringLiteral("NUMERO")) +
                                      QStringLiteral(" - ") + Cfg(QStringLiteral("LOCALIDAD"))
                                : texto);
    }
    t.Envia(kNormalDerecha);
    t.Linea();
    const QDateTime ahora = vb::Ahora();
    t.Linea(vb::Format(ahora, QStringLiteral("dd/mm/yy")) + QLatin1Char(' ') + vb::Format(ahora, QStringLiteral("hh:mm")));
    t.Linea(QStringLiteral("MESA:") + d.mesa.trimmed() + QStringLiteral("  Mozo:") + d.mozo);
    if (SwitchComandera(r.ImprimeNumeroCpte)) {
        t.Envia(kNormalDerecha);
        t.Linea(TC + QLatin1Char(' ') + IdComprobante);
    }
    if (SwitchComandera(r.ImprimeCliente)) {
        t.Envia(kNormalIzquierda);
        t.Linea(d.nombre.trimmed());
        t.Linea();
        t.Linea();
    }
    const bool dosLineas = SwitchComandera(r.ImprimeDetalleEnDosLineas);
    for (const ArticuloComanda& a : d.articulos) LineasArticulo(t, a, Cocina, Barra, dosLineas);
    t.Linea();
    t.Linea();
    t.Envia(kAnchoDerecha);
    t.Linea(conPrecios ? QStringLiteral("TOTAL $") + RellenaIzquierda(Formato(d.total, "#######0.00"), 9) : QString());
    t.Linea();
    if (Cocina) t.Linea(QStringLiteral("** COCINA **"));
    if (Barra) t.Linea(QStringLiteral("** BARRA **"));
    t.Linea();
    t.Linea();
    if (SwitchComandera(r.ImprimePie) && conPrecios) {
        t.Envia(kNormalCentro);
        t.Linea(TextoComandera(r.TextoPie));
    }
    t.Linea();
    t.Linea();
    t.Linea();
    t.Envia(kCorte);
    return t.Partes();
}

// Reads the document; false when the user left at an error.
bool LeeDocumento(const QString& TC, const QString& IdComprobante, DatosComanda& d,
                  const std::function<DecisionPaso(const ExcepcionBD&)>& anteError) {
    DB_Dll& db = gDB();
    const QString clave = QStringLiteral(" WHERE TC = ") + db.SQLValue(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                          db.SQLValue(IdComprobante);
    auto texto = [](const Recordset& rs, const char* campo) {
        return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo)));
    };
    const QList<std::function<bool()>> pasos = {
        [&] {
            QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WITH(NOLOCK)") + clave;
            Recordset rs;
            db.AbrirRecordset(sql, rs, nullptr, 0, 1);
            d.mesa = texto(rs, "transporte");
            d.idVendedor = texto(rs, "IdVendedor");
            d.nombre = texto(rs, "Nombre");
            d.total = Utilidades::ValorMoneda(texto(rs, "Importe"));
            db.CierraRecordset(rs);
            return true;
        },
        [&] {
            QString sql = QStringLiteral(
                              "SELECT V_MV_CpteInsumos.IDARTICULO,V_MV_CpteInsumos.DESCRIPCION,V_MV_CpteInsumos.CANTIDAD,"
                              "V_MV_CpteInsumos.Cantidadpreparada,V_MV_CpteInsumos.CANTIDADAFACTURAR, "
                              "V_MV_CpteInsumos.IMPORTE_S_IVA, V_MV_CpteInsumos.IMPORTE, v_ma_articulos.Pesable, "
                              "v_ma_articulos.talledefault FROM V_MV_CPTEINSUMOS LEFT OUTER JOIN dbo.V_MA_ARTICULOS ON "
                              "dbo.V_MV_CpteInsumos.IDARTICULO = dbo.V_MA_ARTICULOS.IDARTICULO") +
                          clave + QStringLiteral(" ORDER BY V_MV_CpteInsumos.ID");
            Recordset rs;
            db.AbrirRecordset(sql, rs, nullptr, 0, 1);
            d.articulos.clear();
            for (; !rs.Eof(); rs.MoveNext()) {
                ArticuloComanda a;
                a.descripcion = texto(rs, "DESCRIPCION");
                a.cantidad = Utilidades::ValorCampo(rs.Campo(QStringLiteral("CANTIDAD")));
                a.preparada = Utilidades::ValorCampo(rs.Campo(QStringLiteral("Cantidadpreparada")));
                a.aFacturar = Utilidades::ValorCampo(rs.Campo(QStringLiteral("CANTIDADAFACTURAR")));
                a.importe = texto(rs, "IMPORTE");
                a.talle = texto(rs, "talledefault");
                d.articulos << a;
            }
            // A recordset that did not open (its own box was shown) is this routine's error too.
            if (rs.State() != Recordset::adStateOpen)
                Falla(3704, QStringLiteral("No se permite la operación si el objeto está cerrado."));
            db.CierraRecordset(rs);
            return true;
        },
        [&] {
            const QString nombre = db.DatosTabla(QStringLiteral("V_TA_VENDEDORES"), d.idVendedor.trimmed(),
                                                 QStringLiteral("NOMBRE"), QStringLiteral("IdVendedor"), 8, QString(), true)
                                       .toString();
            d.mozo = Utilidades::AlineaIzquierda(nombre, 15).trimmed();
            return true;
        },
    };
    return EjecutaPasos(pasos, anteError);
}

}  // namespace

QString FormateaLineaComandera(const QString& Texto, const Currency& Importe, double Ancho) {
    const int w = std::max(0, vb::CInt(Ancho - 9));
    return Utilidades::AlineaIzquierda(Texto.left(w), w) + QStringLiteral("$ ") +
           RellenaIzquierda(Formato(Importe, "###0.00"), 7);
}

void ImprimeEnComandera(const QString& TC, const QString& IdComprobante, const QString& DestinoDefault, bool Cocina,
                        bool Barra, serie::PuertoSerie* MSComm1) {
    QString nombre = DestinoDefault;
    nombre.remove(QStringLiteral("Comandera :"), Qt::CaseInsensitive);
    nombre = nombre.trimmed();
    // The destination word alone names no printer: the user's first.
    if (nombre.compare(QLatin1String("Comandera"), Qt::CaseInsensitive) == 0) nombre.clear();
    bool encontrada = false;
    CargaComanderas(encontrada, nombre);
    if (!encontrada) {
        dlg::MsgBox(QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!"),
                    dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Aviso al operador!!! - 7"));
        return;
    }
    const RegComandera registro = gComandera;

    std::unique_ptr<serie::PuertoSerie> propio;
    if (!MSComm1) propio = std::make_unique<serie::PuertoSerie>();
    serie::PuertoSerie& puerto = MSComm1 ? *MSComm1 : *propio;

    const auto anteError = [](const ExcepcionBD& e) {
        return DecisionDeRespuesta(ManejaError(ErrorDe(e), 18, kRutina));
    };
    const bool seguir = EjecutaPasos({[&] {
                                         // A port that cannot be read opens none, rather than the last one used.
                                         puerto.FijaPuerto(0);
                                         try {
                                             puerto.FijaPuerto(NumeroPuerto(registro.PuertoSerie));
                                         } catch (const vb::ErrorVB& e) {
                                             Falla(e.numero, e.descripcion);
                                         }
                                         return true;
                                     }},
                                     anteError);
    if (!seguir) return;
    const QString dispositivo =
        puerto.Puerto() > 0 ? Cfg(QStringLiteral("PuertoCOM%1").arg(puerto.Puerto())).trimmed() : QString();
    if (!puerto.Abre(dispositivo)) {
        // The port as the record stores it; a NUL of its fill would end the message early.
        const QString comoEsta = QString(registro.PuertoSerie).replace(QChar(0), QLatin1Char(' '));
        dlg::MsgBox(QStringLiteral("Error de Comunicacion con el Puerto seleccionado (") + comoEsta +
                        QStringLiteral(") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"),
                    dlg::vbCritical, QStringLiteral("Aviso al operador!!"));
        return;
    }

    DatosComanda datos;
    if (LeeDocumento(TC, IdComprobante, datos, anteError)) {
        const QStringList partes = ArmaTicket(registro, TC, IdComprobante, datos, Cocina, Barra);
        QList<std::function<bool()>> envios;
        for (const QString& p : partes)
            envios << [&puerto, p] {
                if (!puerto.Envia(p)) Falla(kErrorDispositivo, puerto.Error());
                return true;
            };
        EjecutaPasos(envios, anteError);
    }
    puerto.Cierra();
}
