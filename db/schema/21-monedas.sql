-- Currencies, their exchange rates and the accounting periods of the fiscal years.
CREATE TABLE TA_MONEDAS (
    CODIGO TEXTO(4) NOT NULL,
    DESCRIPCION TEXTO(50),
    CONSTRAINT PK_TA_MONEDAS PRIMARY KEY (CODIGO)
);

-- One row per moment; each currency's rate in its own column (currency n -> MONEDAn).
CREATE TABLE TA_COTIZACION (
    FECHA_HORA TIMESTAMP NOT NULL,
    ID INTEGER,
    MONEDA1 DECIMAL(19,4),
    MONEDA2 DECIMAL(19,4),
    MONEDA3 DECIMAL(19,4),
    MONEDA4 DECIMAL(19,4),
    MONEDA5 DECIMAL(19,4),
    CONSTRAINT PK_TA_COTIZACION PRIMARY KEY (FECHA_HORA)
);

-- Accounting periods: the fiscal year whose range holds a date gives its period.
-- The names with a blank are lower case, as the statements' bracketed names reach PostgreSQL.
CREATE TABLE MV_EJERCICIOS (
    PERIODO INTEGER NOT NULL,
    DESCRIPCION TEXTO(50),
    "fecha desde" TIMESTAMP,
    "fecha hasta" TIMESTAMP,
    CONSTRAINT PK_MV_EJERCICIOS PRIMARY KEY (PERIODO)
);
