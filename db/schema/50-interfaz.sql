-- Values of a window's controls and its position and size, per window, user and control; a
-- window's set is read whole by window and user.
CREATE TABLE TA_CONFIG_FORM (
    ID IDENTIDAD,
    FORMULARIO TEXTO(100) NOT NULL,
    USUARIO TEXTO(50) NOT NULL DEFAULT '',
    TIPOOBJETO TEXTO(50) NOT NULL,
    NOMBRE TEXTO(50) NOT NULL,
    PROPIEDAD TEXTO(50),
    DATAFIELD TEXTO(50),
    VALOR MEMO
);
CREATE INDEX IX_TA_CONFIG_FORM_FORMULARIO ON TA_CONFIG_FORM (FORMULARIO, USUARIO);
