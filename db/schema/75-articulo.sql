-- Origins of imported lots, asked with a lot's customs dispatch.
CREATE TABLE V_TA_ORIGEN (
    IDORIGEN TEXTO(4) NOT NULL,
    DESCRIPCION TEXTO(50),
    CONSTRAINT PK_V_TA_ORIGEN PRIMARY KEY (IDORIGEN)
);
