-- The articles in the byte order of their key, unique as the key itself is (a key unique when
-- letter case and trailing blanks are ignored is unique byte for byte): the stock view groups
-- by the key so compared (31-cuentas.sql) and, walking the articles in this order, needs no
-- sort before its first row.
CREATE UNIQUE INDEX IX_V_MA_ARTICULOS_BINARIO ON V_MA_ARTICULOS (IDARTICULO COLLATE BINARY);

-- The same key ignoring accents too: statements that join articles by code under that
-- collation (similar articles, equivalences) find each article by index instead of comparing
-- it with every other one.
CREATE INDEX IX_V_MA_ARTICULOS_SINACENTOS ON V_MA_ARTICULOS (IDARTICULO COLLATE CI_AI);
