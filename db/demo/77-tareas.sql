-- The name of price class 1, which the header's price-class box shows, and the sale motive an
-- accepted customer proposes: the check before a save requires both.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'NOM_PCLASE1', 'LISTA', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'MotivoVentasDefault', '   1', '');
-- A new or occasional customer is priced from the general list at class 1 and sells cash, as
-- the demo's regular customers do.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'ZODU_LISTAPR', '   1', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'ClaseDePrecioDefault', '1', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'CondicionVentaDefault', '   1', '');
