-- The counter may create an article from a bar code no article answers to: the item window opens
-- for it from the order and from the menu "Consultar Articulos en Base Maestra".
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'ARTICULOSPERMITEALTAAUTOMATICA', 'SI', '');
-- Three articles of the automatic series with a picture (drawn by the build like the others).
UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = 'Imagenes\ImagenesWeb\10001.jpg' WHERE IDARTICULO = '                    10001';
UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = 'Imagenes\ImagenesWeb\10002.jpg' WHERE IDARTICULO = '                    10002';
UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = 'Imagenes\ImagenesWeb\10009.jpg' WHERE IDARTICULO = '                    10009';
-- A box of 12 units for every article: a new article sold by the unit takes it.
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('ART0030', 'CJ  ', 'UN  ', 12, 1);
