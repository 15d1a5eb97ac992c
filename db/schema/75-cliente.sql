-- The customer chosen on the desk: active alerts of an account, the classifications whose
-- colour paints the header strip, and the day table of sale conditions due on a fixed day.
CREATE TABLE MV_ALERTA (
    ID IDENTIDAD,
    CUENTA TEXTO(15) NOT NULL,
    MENSAJE TEXTO(255),
    ACTIVO SMALLINT DEFAULT 1
);
CREATE INDEX IX_MV_ALERTA_CUENTA ON MV_ALERTA (CUENTA);

-- Colour: a whole number, decimal or "&H" hexadecimal (blue, green, red bytes).
CREATE TABLE TA_CLASIFICACIONES (
    CODIGO TEXTO(4) NOT NULL,
    DESCRIPCION TEXTO(50),
    COLOR TEXTO(20),
    CONSTRAINT PK_TA_CLASIFICACIONES PRIMARY KEY (CODIGO)
);

-- A document dated up to day HASTA of its month falls due on day VENCE of the next month.
CREATE TABLE V_TA_CPRA_VTADIAS (
    IDCOND_CPRA_VTA TEXTO(4) NOT NULL,
    HASTA INTEGER NOT NULL,
    VENCE INTEGER,
    CONSTRAINT PK_V_TA_CPRA_VTADIAS PRIMARY KEY (IDCOND_CPRA_VTA, HASTA)
);
