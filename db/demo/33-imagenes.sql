-- Articles with a picture: the build draws them into the demo's picture folder (RUTAIMAGENES),
-- with their five thumbnails each.
UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = 'Imagenes\ImagenesWeb\ART0001.jpg' WHERE IDARTICULO = 'ART0001';
UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = 'Imagenes\ImagenesWeb\ART0002.jpg' WHERE IDARTICULO = 'ART0002';
UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = 'Imagenes\ImagenesWeb\ART0003.jpg' WHERE IDARTICULO = 'ART0003';
UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = 'Imagenes\ImagenesWeb\ART0005.jpg' WHERE IDARTICULO = 'ART0005';
