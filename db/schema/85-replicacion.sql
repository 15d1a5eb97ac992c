-- Replication batches. Each change of a master row is recorded for each of its targets, in the
-- change's own transaction: the table, the operation and the key values of its rows (CLAVES, a
-- JSON list of objects, key column name to value), never SQL. DESTINO names the target as
-- "TPV:" and the point of sale's code, or "GRUPO": the server and database are read from
-- V_TA_TPV (or the group settings) when the batch is sent. A batch still open at the next
-- chance (start-up, the next replication to that target) is sent then, whole. The target records
-- every batch it applied inside the batch's own transaction, so a batch whose end the company
-- never heard of is not applied twice. A batch's keys are each row's whole replication key. On a
-- shared server the rows are written only through zq_registra_replica and zq_termina_replica
-- (schema/pg/08-replicacion.sql).
CREATE TABLE REPLICA_LOTES (
    ID IDENTIDAD,
    LOTE TEXTO(40) NOT NULL,
    DESTINO MEMO NOT NULL,
    TABLA TEXTO(128) NOT NULL,
    OPERACION INTEGER NOT NULL,
    CLAVES MEMO,
    INICIO TIMESTAMP,
    FIN TIMESTAMP,
    ERROR TEXTO(250),
    CONSTRAINT UQ_REPLICA_LOTES UNIQUE (LOTE)
);
CREATE INDEX IX_REPLICA_LOTES_DESTINO ON REPLICA_LOTES (DESTINO, FIN);

CREATE TABLE REPLICA_APLICADOS (
    LOTE TEXTO(40) NOT NULL,
    TABLA TEXTO(128),
    FECHA TIMESTAMP,
    CONSTRAINT PK_REPLICA_APLICADOS PRIMARY KEY (LOTE)
);
