-- Demo company: what the print preparation reads.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'LINEASSEPARACIONCAPITULOS', '3', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'PRINTLOGO_FC_NC_ND', 'SI', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'PRINTLOGO_PROFORMA', 'NO', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'PRINTLOGO_OTROS', 'NO', '');
-- The picture folder under the program folder: the articles' pictures and thumbnails and the
-- company's "logo.jpg", all put there by the build.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'RUTAIMAGENES', 'Imagenes\ImagenesWeb\', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'FORMADEPAGO_UN_1', 'SI', 'Contado o transferencia a la cuenta de la empresa');
INSERT INTO TA_COTIZACION (FECHA_HORA, ID, MONEDA1, MONEDA2, MONEDA3, MONEDA4, MONEDA5) VALUES ('2026-12-14 16:00:00', 3, 1, 1045.25, 1130.1, 1, 1);
-- How the demo types print (invoices go to the screen): debit notes A on a printer in two
-- copies, kitchen orders on the kitchen printer; electronic documents in one copy, a legend
-- under invoices.
INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, ID, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) VALUES ('ND', 'A', NULL, 5, 'Laser|LPT1:', 2, 0, 'Impresora');
INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, ID, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) VALUES ('PE', 'X', NULL, 6, '', 1, 0, 'Comandera');
-- Orders and quotes, the documents of the counter desk, go to the screen as invoices do.
INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, ID, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) VALUES ('NP', 'X', NULL, 7, '', 1, 0, 'Pantalla');
INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, ID, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) VALUES ('PR', 'X', NULL, 8, '', 1, 0, 'Pantalla');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'COPIAS_EFACTURA', '1', '');
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'LEYENDACOMPROBANTES', 'Gracias por su compra', '');
-- Order lines of food (family 3) of the head office also print on the kitchen printer.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'NPS_IMPRESION_COCINA', 'Cocina|USB001', '   3|   1');
