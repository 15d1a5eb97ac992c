-- Voucher receptions: the credit note that credited each voucher (NULL: free again).
CREATE TABLE V_MV_BONOS_DETALLE (
    ID IDENTIDAD,
    IDTIPOBONO TEXTO(4),
    IDBONO INTEGER,
    FECHARECEPCION TEXTO(20),  -- compared as text by the programs that read it
    IDNC TEXTO(13)
);

-- Mutual-society charges to invoice: the invoice that billed each one (NULL: pending).
CREATE TABLE V_MV_MUTUALES (
    ID INTEGER NOT NULL,
    IDMUTUAL TEXTO(4),
    CUENTA TEXTO(15),
    IMPORTE DECIMAL(19,4),
    OBSERVACIONES TEXTO(200),
    FACTURA TEXTO(13),
    FECHAHORA_GRABACION TIMESTAMP,
    FECHAHORA_MODIFICACION TIMESTAMP,
    CONSTRAINT PK_V_MV_MUTUALES PRIMARY KEY (ID)
);
