#pragma once
// The meaning of every column of the line grids. Routines address cells by these names,
// never by bare numbers; the numbers are fixed because stored documents and the totals read
// the cells by position.

// Task grid (MSFlexGrid1).
namespace ColTarea {
constexpr int Codigo = 0;
constexpr int Descripcion = 1;
constexpr int Cantidad = 2;  // hours, "h:mm" or a number
constexpr int Importe = 3;   // hour value
constexpr int Total = 4;
constexpr int EsExento = 5;
constexpr int ImporteSinIVA = 6;
constexpr int ObservAdic = 7;
constexpr int FechaInicio = 8;
constexpr int FechaFin = 9;
constexpr int IdTecnico = 10;
constexpr int CodigoOriginal = 11;
constexpr int FechaRealInicio = 12;
constexpr int FechaRealFin = 13;
constexpr int CuentaContable = 14;
constexpr int Prioridad = 15;
constexpr int Usuario = 16;
constexpr int FhPresentacion = 17;
constexpr int FhEmision = 18;
constexpr int NroExp = 19;
constexpr int FhEntrega = 20;
constexpr int Libre21 = 21;
constexpr int Libre22 = 22;
constexpr int TasaIVA = 23;
constexpr int Cantidad_Columnas = 24;
}  // namespace ColTarea

// Article grid (MSFlexGrid2).
namespace ColArt {
constexpr int Codigo = 0;
constexpr int Descripcion = 1;
constexpr int Lista = 2;
constexpr int Espesor = 3;
constexpr int Ancho = 4;
constexpr int Unidad = 5;
constexpr int Deposito = 6;
constexpr int ImporteLista = 7;
constexpr int Cantidad = 8;
constexpr int Entregado = 9;
constexpr int Coeficiente = 10;  // "Largo" in timber mode
constexpr int UnidadEquiv = 11;
constexpr int CantidadEquiv = 12;
constexpr int PorcDtoFila = 13;
constexpr int PorcDto = 14;
constexpr int UnidadPrecio = 15;
constexpr int ImporteUnidadPrecio = 16;
constexpr int Importe = 17;
constexpr int Total = 18;
constexpr int EsExento = 19;
constexpr int PrecioSinIVA = 20;
constexpr int TotalFinal = 21;
constexpr int PideSerie = 22;
constexpr int PideLote = 23;
constexpr int NroLote = 24;   // lot list, or lot-serial list of goods leaving stock
constexpr int NroSerie = 25;  // serial list, or the paired quantity list
constexpr int RestoPorAplicar = 26;
constexpr int TipoArticulo = 27;
constexpr int RubroArticulo = 28;
constexpr int ListaConIVA = 29;
constexpr int PrecioConIVA = 30;
constexpr int CantidadInsumo = 31;
constexpr int ImporteDescuento = 32;
constexpr int TipoCoeficiente = 33;
constexpr int StockDisponible = 34;
constexpr int StockMinimo = 35;
constexpr int TasaIVA = 36;
constexpr int CpteOrigen = 37;
constexpr int IdCpteOrigen = 38;
constexpr int LoteOrigen = 39;
constexpr int LoteAduana = 40;
constexpr int Costo = 41;
constexpr int CuentaContable = 42;
constexpr int Impuestos = 43;
constexpr int UnidadBase = 44;
constexpr int Libre45 = 45;
constexpr int Libre46 = 46;
constexpr int Libre47 = 47;
constexpr int TasaIVARecargo = 48;
constexpr int Perecedero = 49;
constexpr int Descuento1 = 50;  // 50 to 52: discounts taken off the list price
constexpr int Descuento2 = 51;
constexpr int Descuento3 = 52;
constexpr int Descuento4 = 53;  // 53 to 58: discounts 4 to 9 of the price record
constexpr int Descuento9 = 58;
constexpr int Recargo1 = 59;    // 59 to 61: surcharges 1 to 3
constexpr int Recargo3 = 61;
constexpr int DescripcionTipo = 62;
constexpr int Presentacion = 63;
constexpr int PideTalle = 64;
constexpr int CantM3 = 65;
constexpr int CantBl = 66;
constexpr int CantKg = 67;
constexpr int Libre68 = 68;
constexpr int Libre69 = 69;
constexpr int UnidadCargada = 70;
constexpr int InsumosPorcentaje = 71;
constexpr int Libre72 = 72;
constexpr int Libre73 = 73;
constexpr int PuntoPedido = 74;
constexpr int StockMaximo = 75;
constexpr int DepositoAceptado = 76;  // the line's warehouse as the article's check took it
constexpr int CantidadBase = 77;
constexpr int CodigoProveedorCargado = 78;
constexpr int Pesable = 79;
constexpr int CodigoBarras = 80;
constexpr int PrecioAnterior = 81;
constexpr int ImporteListaCargado = 82;
constexpr int IdInsert = 83;
constexpr int IdCompulsa = 84;
constexpr int Familia = 85;
constexpr int PideMedidas = 86;
constexpr int LargoAnterior = 87;
constexpr int Oferta = 88;
constexpr int MotivoStock = 89;
constexpr int PrecioOferta = 90;  // "ML/M2" in timber mode
constexpr int EnComodato = 91;
constexpr int MarkUpFamilia = 92;
constexpr int CodError = 93;
constexpr int Moneda = 94;
constexpr int Cotizacion = 95;
constexpr int ITC = 96;
constexpr int PideEquivalencia = 97;
constexpr int SecuenciaOrigen = 98;
constexpr int RedondeoLinea = 99;
constexpr int CodigoProveedor = 100;
constexpr int ColorDefault = 101;
constexpr int SexoDefault = 102;
constexpr int Libre103 = 103;
constexpr int CantidadOferta2 = 104;
constexpr int CantidadOferta3 = 105;
constexpr int Libre106 = 106;
constexpr int Descuentos = 107;
constexpr int Recargos = 108;
constexpr int PrecioProveedor = 109;
constexpr int Libre110 = 110;  // 110 to 116: no fixed use
constexpr int Libre116 = 116;
constexpr int TotalImpInternos = 117;
constexpr int TotalSinImpInternos = 118;
constexpr int CodigoPercepcion = 119;
constexpr int Cantidad_Columnas = 120;
}  // namespace ColArt

// Other-concept grid (MSFlexGrid3).
namespace ColOtro {
constexpr int Detalle = 0;
constexpr int ImporteSinIVA = 1;
constexpr int Importe = 2;
constexpr int Cuenta = 3;
constexpr int TipoOrigen = 4;  // voucher kind or payment-means code of a retention
constexpr int IdBono = 5;  // the voucher, or the type and key of the line's origin document
constexpr int EsRetencion = 6;
constexpr int Cantidad_Columnas = 7;
}  // namespace ColOtro

// What every line grid (MSFlexGrid1 to MSFlexGrid3) keeps in its first column: the task or
// article code, or the concept's detail. A row with it blank holds no line.
namespace ColLinea {
constexpr int Clave = 0;
static_assert(Clave == ColTarea::Codigo && Clave == ColArt::Codigo && Clave == ColOtro::Detalle);
}  // namespace ColLinea

// Control-totals grid (MSFlexGrid4).
namespace ColTotal {
constexpr int Descripcion = 0;
constexpr int CantidadItems = 1;
constexpr int Cantidad = 2;
constexpr int Cantidad_Columnas = 3;
constexpr int Cantidad_Filas = 5;
}  // namespace ColTotal
