-- The one row the weight label prints on: the label's contents are all formula values.
CREATE VIEW V_MV_ETIQUETAS_BALANZA AS SELECT 1 AS ETIQUETA;
