-- Banks by their four-character code, as payment lines and cheques name them.
CREATE TABLE V_TA_BANCOS (
    IDBANCO TEXTO(4) NOT NULL,
    DESCRIPCION TEXTO(50),
    CONSTRAINT PK_V_TA_BANCOS PRIMARY KEY (IDBANCO)
);
