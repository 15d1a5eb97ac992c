-- The print work tables: every printable datum of a prepared document, already formatted, one
-- row per printed line, and the pictures of an electronic document; plus the task diaries and
-- the order inputs still waiting to be prepared, which the printed rows read.

-- One row per printed line under a print user key. The receipts printing copies rows by
-- position, so after the identity the first nineteen columns keep exactly this order.
CREATE TABLE AUX_MV_CPTE (
    ID IDENTIDAD,
    TC TEXTO(4),
    USUARIO MEMO,
    TIPO TEXTO(10),
    SECCION MEMO,
    IDCOMPROBANTE TEXTO(13),
    IDCOMPLEMENTO INTEGER,
    COLUMNA1 MEMO,
    COLUMNA2 MEMO,
    COLUMNA3 MEMO,
    COLUMNA4 MEMO,
    COLUMNA5 MEMO,
    COLUMNA6 MEMO,
    COLUMNA7 MEMO,
    COLUMNA8 MEMO,
    ENCABEZADO MEMO,
    PIEDEPAGINA MEMO,
    COLUMNA9 MEMO,
    COLUMNA10 MEMO,
    COLUMNA11 MEMO,
    COLUMNA12 MEMO,
    COLUMNA13 MEMO,
    COLUMNA14 MEMO,
    COLUMNA15 MEMO,
    COLUMNA16 MEMO,
    COLUMNA17 MEMO,
    IMPORTEENLETRAS MEMO,
    FORMADEPAGO TEXTO(250),
    CANTIDAD_ORIGEN DECIMAL(19,4),
    IDARTICULO TEXTO(25)
);
CREATE INDEX IX_AUX_MV_CPTE_USUARIO ON AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO);

-- The pictures of a document's report: QR, the tax authority's picture and the company logo.
CREATE TABLE AUX_MV_CPTEQR (
    USUARIO TEXTO(50),
    TC TEXTO(4),
    IDCOMPROBANTE TEXTO(13),
    MUESTRA_LOGO TEXTO(2),
    QR_AFIP BINARIO,
    IMG_AFIP BINARIO,
    LOGO_EMPRESA BINARIO
);
CREATE INDEX IX_AUX_MV_CPTEQR ON AUX_MV_CPTEQR (TC, IDCOMPROBANTE);

-- The cash closes the mail window sends, selected by their number; the desk itself makes none.
CREATE TABLE V_MV_CIERRECAJA (
    IDCIERRE INTEGER NOT NULL,
    CONSTRAINT PK_V_MV_CIERRECAJA PRIMARY KEY (IDCIERRE)
);

-- The daily log of a task under a document.
CREATE TABLE V_MV_DIARIOS (
    ID IDENTIDAD,
    TC TEXTO(4) NOT NULL,
    IDCOMPROBANTE TEXTO(13) NOT NULL,
    IDCOMPLEMENTO INTEGER DEFAULT 0,
    IDTAREA TEXTO(4),
    DESCRIPCION MEMO,
    OBSERVACIONES MEMO,
    MINUTOS INTEGER
);
CREATE INDEX IX_V_MV_DIARIOS ON V_MV_DIARIOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA);

-- Customer-order inputs whose goods are not all prepared yet.
CREATE VIEW VT_V_MV_INSUMOS_NPPENDIENTE AS
SELECT IDARTICULO, TC, IDCOMPROBANTE
FROM V_MV_CPTEINSUMOS
WHERE TC = 'NP' AND COALESCE(CANTIDADPREPARADA, 0) < COALESCE(CANTIDAD, 0);

-- Report files of each report key (type code, "-", letter, or a fixed key), for every desk or
-- for one computer and user ("PC|USER|FC-A"): one per copy, the fourth for every further copy.
CREATE TABLE TA_REPORTES (
    NOMBRE TEXTO(255) NOT NULL,
    ARCHIVO TEXTO(255),
    ARCHIVO2 TEXTO(255),
    ARCHIVO3 TEXTO(255),
    ARCHIVO4 TEXTO(255),
    CONSTRAINT PK_TA_REPORTES PRIMARY KEY (NOMBRE)
);
