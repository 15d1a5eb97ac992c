-- The cost of goods of the demo sales: a sale that moves stock posts its "CMV" entry, the
-- cost account against the articles' inventory accounts, in the sales register.
UPDATE V_TA_INPUT_VENTAS SET COSTO_MERCADERIA = '5.2.01';
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('CMV', 'VTA');
