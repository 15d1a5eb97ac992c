-- Instalment plans of the card accounts: number of instalments and surcharge percentage.
CREATE TABLE TA_MONEDAS_BILLETE (
    CUENTA TEXTO(15) NOT NULL,
    DENOMINACION INTEGER NOT NULL,
    RECARGO FLOAT,
    CONSTRAINT PK_TA_MONEDAS_BILLETE PRIMARY KEY (CUENTA, DENOMINACION)
);
