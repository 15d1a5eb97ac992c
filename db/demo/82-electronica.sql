-- Electronic invoicing of the demo company: the tax authority's services named on a local
-- port nobody listens on, so a demo desk gets a clear message instead of reaching the real
-- services. Certificate and key are to be set by the user.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'WSFE_CUIT', '30-71234567-8', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'WSAA_URL', 'https://127.0.0.1:9/ws/services/LoginCms', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'WSFE_URL', 'https://127.0.0.1:9/wsfev1/service.asmx', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'RUTA_CRT', '', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'RUTA_ARCHIVOPRIVADA', '', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'NoReutilizarTicketAcceso', 'NO', '');
