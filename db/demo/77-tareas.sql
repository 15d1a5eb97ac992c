-- The name of price class 1, which the header's price-class box shows, and the sale motive an
-- accepted customer proposes: the check before a save requires both.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'NOM_PCLASE1', 'LISTA', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'MotivoVentasDefault', '   1', '');
