// List price of an article and amounts at a currency's daily rate.
#include <QDateTime>

#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/ManejoPasos.h"
#include "pricing/PrecioLista.h"
#include "pricing/ReglasIVA.h"
#include "pricing/clsTotales.h"
#include "routines/ModArticulos.h"
#include "routines/ModFormatos.h"
#include "ui/appearance/Dll_Display.h"

namespace {
Currency Dinero(const QVariant& v) { return Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(v)); }
double Doble(const QVariant& v) { return Utilidades::ValorDoble(Utilidades::ValorCampoTexto(v)); }
bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }
QString TextoFecha(const QDateTime& f) { return vb::CStr(QVariant(f)); }
}  // namespace

Currency clsTotales::ImporteLista(const QString& idLista, PorRef<int> ClasePR, const QString& CodArticulo,
                                  PorRef<bool> TieneIVA, PorRef<Currency> PrecioConIVA, const QString& TipoLista,
                                  double TasaIVA, PorRef<QString> FechaCPte, double MPorcRecargoLista,
                                  const QString& MonedaCpte, PorRef<QString> CodArtPro, PorRef<Currency> Precio_Lista,
                                  bool esproveedores, FlexGrid* MsFlexGrid, bool SinMensajeError,
                                  double CantidadOferta, Recordset* RsArt23, double DtoGlobal) {
    using namespace precios;
    Currency A;
    double R = 0;
    bool E = false;
    QString C, Mon;
    EstadoOferta oferta;
    bool fin = false;
    bool deMaestro = idLista.isEmpty();
    QString filtro;
    Recordset propio;
    Recordset* rs = &propio;
    bool hayFila = false;
    const int fila = MsFlexGrid ? MsFlexGrid->Row() : -1;
    const auto campo = [&](const QString& c) { return rs->Campo(c); };
    const auto monedaLocal = [](const QString& m) { return vb::Val(m) > 1; };
    const auto cotiza = [&](Currency importe, const QString& moneda, bool soloPositiva) {
        const Currency t = ObtieneCotizacion(moneda, *FechaCPte);
        if (soloPositiva && !(t > Currency{})) return importe;
        // A missing or zero rate would price the article at nothing.
        if (!(t > Currency{})) return importe;
        return importe.Por(t);
    };
    const auto ivaMaestro = [&] {
        const bool conIva = (*ClasePR == 2 && mClase2ConIVA) ||
                            (mMaestroArticuloConIVA && !gDevolucionProveedor && !programas::Es(programas::CompraEntrada()));
        if (!conIva) {
            *TieneIVA = false;
            *PrecioConIVA = Currency{};
        } else if (!E && *ClasePR >= 1) {
            *PrecioConIVA = A;
            A = precios::ImporteSinAlicIva(A, R);
            *TieneIVA = true;
        } else if (E) {
            *TieneIVA = false;
            *PrecioConIVA = Currency{};
        }
    };
    QList<Paso> pasos;
    pasos << [&] {
        if (FechaCPte->isEmpty()) *FechaCPte = TextoFecha(ObtieneFechaServidor());
        if (CodArticulo.trimmed().isEmpty()) fin = true;
    };
    pasos << [&] {
        if (fin) return;
        if (MsFlexGrid) MsFlexGrid->SetTextMatrix(fila, ColArt::PrecioOferta, QString());
        *CodArtPro = QString();
        // Prices stored with VAT lose it at the line's rate, or the company's when none is given.
        R = TasaIVA != 0 ? TasaIVA : gAlicIVA;
        if (*ClasePR < 0 || *ClasePR > 8) {
            dlg::MsgBox(QStringLiteral("La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo"),
                        dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Error de Carga!!!"));
            fin = true;
            return;
        }
        if (!deMaestro)
            filtro = QStringLiteral(" AND IDLISTA = ") + gDB().SQLValue(Utilidades::AjustaLargo(idLista, 4)) +
                     QStringLiteral(" AND TIPOLISTA = ") + gDB().SQLValue(TipoLista);
        C = ColumnaPrecio(*ClasePR);
    };
    pasos << [&] {
        if (fin) return;
        if (deMaestro) {
            if (RsArt23) {
                rs = RsArt23;
            } else {
                BuscaArticulo(CodArticulo, propio, QString(), 1, true);
            }
            hayFila = rs->State() == Recordset::adStateOpen && !rs->Bof() && !rs->Eof();
            if (hayFila) {
                const bool marca = OfertaMaestro(*ClasePR, campo, mClasePrecioOferta,
                                                 programas::Es(programas::MaestroYEditor()));
                if (marca && MsFlexGrid) MsFlexGrid->SetTextMatrix(fila, ColArt::PrecioOferta, QStringLiteral("Precio Oferta"));
            }
        } else {
            QString sql = QStringLiteral("SELECT * FROM VT_MA_PRECIOS_ARTICULOS  with(nolock)  WHERE IDARTICULO = ") +
                          gDB().SQLValue(Utilidades::AjustaLargo(CodArticulo.trimmed(), 25)) + QLatin1Char(' ') + filtro;
            gDB().AbrirRecordset(sql, propio, nullptr, 0, 1, -1, true);
            hayFila = !propio.Eof();
            if (hayFila) {
                *CodArtPro = Utilidades::ValorCampoTexto(campo(QStringLiteral("IDARTICULOPROVEEDOR")));
                OfertaFechada(*ClasePR, campo, *FechaCPte, mClasePrecioOferta, oferta);
                if (MsFlexGrid && !oferta.fechada) {
                    MsFlexGrid->SetTextMatrix(fila, ColArt::CantidadOferta2,
                                              Utilidades::ValorCampoTexto(campo(QStringLiteral("cantidadof2"))));
                    MsFlexGrid->SetTextMatrix(fila, ColArt::CantidadOferta3,
                                              Utilidades::ValorCampoTexto(campo(QStringLiteral("cantidadof3"))));
                }
                const ModoOferta modo = mOfertaCantidadPrecioUnitario ? ModoOferta::PrecioUnitario
                                        : mOfertaPorDescuento         ? ModoOferta::Descuento
                                                                      : ModoOferta::Paquete;
                QString dto = MsFlexGrid ? MsFlexGrid->TextMatrix(fila, ColArt::PorcDto) : QString();
                OfertaCantidad(*ClasePR, campo, CantidadOferta, DtoGlobal, modo, MsFlexGrid ? &dto : nullptr, oferta);
                if (MsFlexGrid && modo == ModoOferta::Descuento) MsFlexGrid->SetTextMatrix(fila, ColArt::PorcDto, dto);
            }
        }
        C = ColumnaPrecio(*ClasePR);
    };
    pasos << [&] {
        if (fin || !hayFila) return;
        Mon = Utilidades::ValorCampoTexto(campo(deMaestro ? QStringLiteral("Moneda") : QStringLiteral("idMoneda")));
        if (Mon.trimmed() == u"0") Mon = QStringLiteral("1");
        E = ValorBooleanoCampo(campo(QStringLiteral("Exento")), false);
        A = Dinero(campo(C));
        if (gUsaMultilesMonedas && !monedaLocal(MonedaCpte) && MonedaCpte.trimmed() != Mon.trimmed())
            A = cotiza(A, Mon, true);
        if (mPreciosFinales) A = A.Menos(Dinero(campo(QStringLiteral("Impuestos"))));
        if (!deMaestro) {
            if (*ClasePR != 0 && ValorBooleanoCampo(campo(QStringLiteral("ConIva")), false)) {
                if (!E) {
                    *PrecioConIVA = A;
                    A = precios::ImporteSinAlicIva(A, R);
                    *TieneIVA = true;
                } else {
                    *TieneIVA = false;
                    *PrecioConIVA = Currency{};
                }
            }
        } else {
            ivaMaestro();
        }
    };
    pasos << [&] {
        if (fin || hayFila) return;
        if (deMaestro) {
            dlg::MsgBox(QStringLiteral("El Artículo informado no existe!!!"), dlg::vbCritical,
                        QStringLiteral("Error de Carga!!!"));
            fin = true;
            return;
        }
        if (esproveedores && mCompraSoloLoDeLista) {
            A = Currency{};
            if (!SinMensajeError)
                dlg::MsgBox(QStringLiteral("El Artículo informado no existe en la lista de precios especificada"),
                            dlg::vbQuestion | dlg::vbOKOnly, QStringLiteral("Aviso al operador"));
            return;
        }
        Recordset maestro;
        QString sql = QStringLiteral("SELECT * FROM V_MA_ARTICULOS  with(nolock)  WHERE IDARTICULO = ") +
                      gDB().SQLValue(Utilidades::AjustaLargo(CodArticulo.trimmed(), 25));
        gDB().AbrirRecordset(sql, maestro, nullptr, 0, 1, -1, true);
        if (maestro.Eof()) {
            dlg::MsgBox(QStringLiteral("El Artículo informado no existe!!!"), dlg::vbCritical,
                        QStringLiteral("Error de Carga!!!"));
            A = Currency{};
            return;
        }
        if (SinMensajeError) {
            A = Currency{};
            return;
        }
        gDisplay().CartelCerrar();
        dlg::MsgBox(QStringLiteral("El Artículo informado no existe en la lista de precios especificada, se tomaran "
                                   "los precios de la lista base"),
                    dlg::vbQuestion, QStringLiteral("Aviso al operador"));
        A = Utilidades::ValorMoneda(FmtMoneda(Dinero(maestro.Campo(C)), -1));
        const QString monMaestro = maestro.Texto(QStringLiteral("Moneda"));
        if (gUsaMultilesMonedas && monedaLocal(monMaestro) && !monedaLocal(MonedaCpte)) A = cotiza(A, monMaestro, true);
        // The base list's prices follow the master's VAT rule.
        E = ValorBooleanoCampo(maestro.Campo(QStringLiteral("Exento")), false);
        ivaMaestro();
    };
    pasos << [&] {
        if (fin || !esproveedores || A == Currency{}) return;
        *Precio_Lista = A;
        if (mCompraImporteListaBruto) {
            fin = true;
            return;
        }
        for (int col : {ColArt::Descuento1, ColArt::Descuento2, ColArt::Descuento3}) {
            const double D = MsFlexGrid ? Utilidades::ValorMoneda(MsFlexGrid->TextMatrix(fila, col)).ToDouble() : 0;
            A = A.Menos(precios::ImportePorcentajeDto(A, D));
        }
        if (!hayFila) return;
        // A price taken from the article master (no list) finds no supplier discounts there:
        // they read as none, not as a missing column on every line.
        const auto campo = [&](const QString& c) { return rs->TieneCampo(c) ? rs->Campo(c) : QVariant(); };
        const QVariant desde = campo(QStringLiteral("FhDtoDesde"));
        const QVariant hasta = campo(QStringLiteral("FhDtoHasta"));
        const auto esFecha = [](const QVariant& v) { return !Nulo(v) && v.toDateTime().isValid(); };
        bool validas;
        if (esFecha(desde) && esFecha(hasta)) {
            const QDateTime ahora = ObtieneFechaServidor();
            validas = hasta.toDateTime() >= desde.toDateTime() && desde.toDateTime() <= ahora && hasta.toDateTime() >= ahora;
        } else {
            validas = Utilidades::EstaVacio(desde) && Utilidades::EstaVacio(hasta);
        }
        const auto aplica = [&](const char* col) {
            A = A.Menos(precios::ImportePorcentajeDto(A, Doble(campo(QString::fromLatin1(col)))));
        };
        if (validas) for (const char* c : {"Dto4", "Dto5", "Dto6"}) aplica(c);
        if (!NoCalculaDescuentos) for (const char* c : {"Dto7", "Dto8", "Dto9"}) aplica(c);
        for (const char* c : {"Rec1", "Rec2", "Rec3"})
            A = precios::M(A.ToDouble() * (Doble(campo(QString::fromLatin1(c))) / 100.0 + 1));
        if (MsFlexGrid) {
            int col = ColArt::Descuento4;
            for (const char* c : {"Dto4", "Dto5", "Dto6", "Dto7", "Dto8", "Dto9", "Rec1", "Rec2", "Rec3"})
                MsFlexGrid->SetTextMatrix(fila, col++, vb::CStr(Doble(campo(QString::fromLatin1(c)))));
        }
    };
    pasos << [&] {
        if (fin) return;
        if (MPorcRecargoLista > 0) {
            A = A.Mas(precios::ImportePorcentajeDto(A, MPorcRecargoLista));
            *PrecioConIVA = PrecioConIVA->Mas(precios::ImportePorcentajeDto(*PrecioConIVA, MPorcRecargoLista));
        }
        if (oferta.porCantidad && oferta.N > 1) {
            A = precios::M(A.ToDouble() / oferta.N);
            *PrecioConIVA = precios::M(PrecioConIVA->ToDouble() / oferta.N);
        }
        if (esproveedores && *PrecioConIVA == Currency{} && !E) *PrecioConIVA = precios::ImporteConIva(A, R);
    };
    precios::EjecutorConManejo(QStringLiteral("ImporteLista"))(pasos);
    return A;
}

Currency clsTotales::ImporteMoneda(Currency Importe, PorRef<bool> lHayError, const QString& Moneda,
                                   PorRef<Currency> Cotizacion, PorRef<long> IdCotizacion, PorRef<QString> fecha) {
    if (fecha->trimmed().isEmpty()) *fecha = TextoFecha(ObtieneFechaServidor());
    const bool local = Moneda.trimmed() == u"1";
    if (local) *Cotizacion = Currency::DesdeEntero(1);
    if (!(*Cotizacion == Currency::DesdeEntero(-1) && !local)) return Importe.Por(*Cotizacion);
    Recordset rs;
    const QDateTime momento = vb::IsDate(*fecha) ? vb::CDate(*fecha) : QDateTime();
    QString sql = QStringLiteral("SELECT * FROM TA_COTIZACION  with(nolock)  WHERE FECHA_HORA = ") +
                  gDB().SQLValue(momento.isValid() ? QVariant(momento) : QVariant(*fecha)) + QLatin1Char(' ');
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.Eof()) {
        *IdCotizacion = 0;
        const QString nombre = Utilidades::ValorCampoTexto(gDB().DatosTabla(
            QStringLiteral("TA_MONEDAS"), Moneda, QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"), 8, QString(), true, false));
        dlg::MsgBox(QStringLiteral("No se ha informado la cotización de ") + nombre + QStringLiteral(", para el dia ") +
                        *fecha + QStringLiteral(" por favor carguelo y vuelvalo a intentar!!!"),
                    dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Aviso al operador!!!"));
        *lHayError = true;
        return Currency{};
    }
    // The rate column is named by the code; a code that names no column fails as the Part's error.
    *Cotizacion = Dinero(rs.Campo(QStringLiteral("MONEDA") + Moneda));
    if (*Cotizacion == Currency{}) *Cotizacion = Currency::DesdeEntero(1);
    *IdCotizacion = Utilidades::ValorLargo(rs.Texto(QStringLiteral("ID")));
    return Importe.Por(*Cotizacion);
}
