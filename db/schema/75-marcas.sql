-- Records a saved document marks and an annulment frees again: the vouchers a credit note
-- credited and the mutual-society charges an invoice billed.

-- Voucher receptions; IDNC is the credit note that credited the voucher (NULL while pending).
-- The reception date is kept and compared as text.
CREATE TABLE V_MV_BONOS_DETALLE (
    ID IDENTIDAD,
    IDTIPOBONO TEXTO(4),
    IDBONO INTEGER,
    FECHARECEPCION TEXTO(20),
    IDNC TEXTO(13)
);
CREATE INDEX IX_V_MV_BONOS_DETALLE_NC ON V_MV_BONOS_DETALLE (IDNC);

-- Mutual-society charges to invoice; FACTURA is the invoice that billed one (NULL while pending).
CREATE TABLE V_MV_MUTUALES (
    ID IDENTIDAD,
    CUENTA TEXTO(15),
    IDMUTUAL TEXTO(4),
    IMPORTE DECIMAL(19,4),
    OBSERVACIONES TEXTO(250),
    FACTURA TEXTO(13),
    FECHAHORA_GRABACION TIMESTAMP,
    FECHAHORA_MODIFICACION TIMESTAMP
);
CREATE INDEX IX_V_MV_MUTUALES_FACTURA ON V_MV_MUTUALES (FACTURA);
