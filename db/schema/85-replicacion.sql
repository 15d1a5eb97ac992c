-- Replication batches. The company keeps each batch it sends to a target from its start until
-- the target has it; one still open at the next chance (start-up, the next replication to that
-- target) is sent again whole. The target records every batch it applied inside the batch's
-- own transaction, so a batch whose end the company never heard of is not applied twice.
CREATE TABLE REPLICA_LOTES (
    ID IDENTIDAD,
    LOTE TEXTO(40) NOT NULL,
    DESTINO MEMO NOT NULL,
    SERVIDOR MEMO,
    BASE MEMO,
    USUARIO TEXTO(50),
    TIPOS TEXTO(3),
    TABLA TEXTO(128) NOT NULL,
    OPERACION INTEGER NOT NULL,
    CONDICION MEMO,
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
