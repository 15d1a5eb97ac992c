-- Document numbers claimed by saves for documents without a header row of their own (the
-- cost of goods of a sale): two desks that read one number clash on this key, one retries.
CREATE TABLE MV_CPTE_NUMEROS (
    TC TEXTO(4) NOT NULL,
    SUCURSAL TEXTO(4) NOT NULL,
    NUMERO TEXTO(8) NOT NULL,
    LETRA TEXTO(1) NOT NULL,
    FECHA_RECLAMO TIMESTAMP,
    CONSTRAINT PK_MV_CPTE_NUMEROS PRIMARY KEY (TC, SUCURSAL, NUMERO, LETRA)
);
