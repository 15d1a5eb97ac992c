-- Restocking of a warehouse from its own minimums.
-- Articles with minimums in a warehouse, with their family and the warehouse's stock; the
-- article columns the loading filters name come along.
CREATE VIEW STK_MA_ARTICULOS_DEPOSITOS_MM AS
SELECT M.IDARTICULO, M.IDDEPOSITO, A.IDFAMILIA, A.DESCRIPCION, M.MINIMO, COALESCE(S.CANTIDADUD, 0) AS STOCK,
       A.IDTIPO, A.IDRUBRO, A.CUENTAPROVEEDOR, A.ENCOMODATO, A.SUSPENDIDO
FROM V_TA_DEPOSITO_MM M
INNER JOIN V_MA_ARTICULOS A ON A.IDARTICULO = M.IDARTICULO
LEFT JOIN STK_STOCK_UDKG S ON S.IDARTICULO = M.IDARTICULO AND S.IDDEPOSITO = M.IDDEPOSITO;

-- The same for the articles of each price list.
CREATE VIEW STK_MA_PRECIOS_DEPOSITOS_MM AS
SELECT D.*, P.IDLISTA, P.TIPOLISTA
FROM STK_MA_ARTICULOS_DEPOSITOS_MM D
INNER JOIN V_MA_PRECIOS P ON P.IDARTICULO = D.IDARTICULO;

-- Stock moved per day, warehouse and article (sales out as negative quantities).
CREATE TABLE STK_MOVDIARIO1 (
    FECHA TIMESTAMP NOT NULL,
    IDDEPOSITO TEXTO(4) NOT NULL,
    IDARTICULO TEXTO(25) NOT NULL,
    CANTIDAD DECIMAL(19,4)
);
CREATE INDEX IX_STK_MOVDIARIO1 ON STK_MOVDIARIO1 (FECHA, IDDEPOSITO, IDARTICULO);

-- Customer-order lines still to be delivered, in the base unit, by warehouse. A saved order
-- keeps in CANTIDADUD the coefficient of the line's unit (1 when it is the base unit), not a
-- quantity: the ordered quantity is CANTIDAD turned into the base unit the way the line entry
-- did (a stored base-to-line row divides, otherwise the coefficient multiplies). A line a later
-- document delivered (RECEPCION -999) is no longer pending, a prepared line is pending by what
-- its preparation left in base units, and annulled or finished orders count for nothing.
CREATE VIEW VT_V_MV_INSUMOS_NPPEND_CONDEP AS
SELECT I.IDARTICULO, I.IDDEPOSITO, I.TC, I.IDCOMPROBANTE,
       CASE
           WHEN COALESCE(I.RECEPCION, 0) = -999 THEN 0
           WHEN COALESCE(I.CANTIDADAFACTURARUD, 0) > 0 THEN I.CANTIDADAFACTURARUD
           WHEN I.IDUNIDAD IS NULL OR I.IDUNIDADBASE IS NULL OR I.IDUNIDAD = I.IDUNIDADBASE
                OR COALESCE(I.CANTIDADUD, 0) = 0 THEN COALESCE(I.CANTIDAD, 0)
           WHEN EXISTS (SELECT 1 FROM S_TA_EQUIV E WHERE E.IDARTICULO = I.IDARTICULO AND E.IDUNIDAD = I.IDUNIDADBASE
                        AND E.IDUNIDAD_EQUIV = I.IDUNIDAD) THEN COALESCE(I.CANTIDAD, 0) / I.CANTIDADUD
           ELSE COALESCE(I.CANTIDAD, 0) * I.CANTIDADUD
       END AS PENDIENTE
FROM V_MV_CPTEINSUMOS I
WHERE I.TC = 'NP'
  AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE C WHERE C.TC = I.TC AND C.IDCOMPROBANTE = I.IDCOMPROBANTE
                  AND C.IDCOMPLEMENTO = I.IDCOMPLEMENTO AND (COALESCE(C.ANULADA, 0) <> 0 OR COALESCE(C.FINALIZADA, 0) <> 0));

-- The same pending quantities over all warehouses (the information sheet's "Pedidos
-- Pendientes."): CANTIDADUD is read as the unit's coefficient here too.
CREATE VIEW VT_V_MV_INSUMOS_NPPENDIENTEUD AS
SELECT IDARTICULO, TC, IDCOMPROBANTE, PENDIENTE
FROM VT_V_MV_INSUMOS_NPPEND_CONDEP;
