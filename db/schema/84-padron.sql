-- Postal codes with their locality and province, read by the quick customer entry.
CREATE TABLE TA_CODIGOSPOSTALES (
    CP TEXTO(8) NOT NULL,
    LOCALIDAD TEXTO(50),
    IDPROVINCIA TEXTO(4),
    CONSTRAINT PK_TA_CODIGOSPOSTALES PRIMARY KEY (CP)
);
