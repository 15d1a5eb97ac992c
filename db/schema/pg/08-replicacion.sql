-- Replication batches on a shared server: a desk records a batch and ends it only through the
-- functions below, which take the table, the operation and the key values (never SQL) and read the
-- target from V_TA_TPV (or the group settings) themselves. The desk sends each batch by rebuilding
-- its statements from the table's name and the quoted values; the server and database of a target
-- never come from a batch row. A batch names each row by the table's whole replication key, and
-- is recorded only as the company's rows stand in the change's own transaction: a removal of keys
-- the table no longer has, a copy of keys it has. Only the session that holds a batch (the one that
-- recorded it, or took it once that one was gone; kept where no group reaches, so no lock or row
-- another session takes holds a batch up) ends it. A login held to the desk's rights takes
-- only a batch of its own user's change: the server cannot see a target answer, so another user's
-- batch a desk left is ended only by that user's desk or one not held, never on a clerk's word.
-- Such a desk is told whose batch it is (zq_autor_replica_ajena), to say who it waits for.
-- Run again, this file leaves everything as written here.

-- A table of the old form, whose batches carried a condition text and the target's server and
-- database, gets the key values' column; its old rows are refused by the desk, never sent.
DO $$
BEGIN
    IF to_regclass('replica_lotes') IS NOT NULL AND NOT EXISTS (
           SELECT 1 FROM information_schema.columns
            WHERE table_schema = current_schema() AND table_name = 'replica_lotes' AND column_name = 'claves') THEN
        ALTER TABLE REPLICA_LOTES ADD COLUMN CLAVES bpchar COLLATE ci_as;
    END IF;
END $$;

-- Who recorded each open batch (the session's user, written by zq_registra_replica alone): no
-- group reads or writes it.
CREATE TABLE IF NOT EXISTS ZQ_REPLICA_AUTORES (LOTE text PRIMARY KEY, USUARIO text NOT NULL);

-- Which session holds each open batch it names (its server process and start): the one that
-- recorded it, or that took it once that one was gone. Written by the functions below alone; no
-- group reads, writes or locks it. A batch without a row here is nobody's.
CREATE TABLE IF NOT EXISTS ZQ_REPLICA_TOMAS (LOTE text PRIMARY KEY, PID integer NOT NULL, INICIO timestamptz NOT NULL);
-- The hold was an advisory lock, which any login may take as well.
DROP FUNCTION IF EXISTS zq_llave_replica(text);

-- The V_TA_TPV flag that withholds the table's family from a point of sale: '' for the settings,
-- which every point of sale takes; NULL for a table no point of sale takes.
CREATE OR REPLACE FUNCTION zq_marca_replica(tabla text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN t IN ('V_MA_ARTICULOS', 'V_MA_INSUMOS', 'S_TA_EQUIV', 'V_MA_ARTCATREL') THEN 'OL_EXCEPTOARTICULOS'
        WHEN t IN ('V_MA_PRECIOS', 'V_MA_PRECIOSCAB', 'V_MA_PRECIOS_BORRADOR') THEN 'OL_EXCEPTOPRECIOS'
        WHEN t IN ('MA_CUENTAS', 'VT_CLIENTES', 'VT_PROVEEDORES', 'MA_CUENTASADIC', 'MA_CLAVEPIN') THEN 'OL_EXCEPTOCUENTAS'
        WHEN t IN ('TA_CCOSTO', 'TA_CONDIVA', 'TA_CUENTASIVA', 'TA_ESTADOS', 'TA_MONEDAS', 'TA_PAISES', 'TA_TAREAS',
                   'TA_TIPODOCUMENTO', 'TA_TIPOVEHICULO', 'TA_USUARIOS', 'V_TA_BANCOS', 'V_TA_CAJAS', 'V_TA_CATEGORIA',
                   'V_TA_COLORES', 'V_TA_CPRA_VTA', 'V_TA_CPRA_VTADIAS', 'V_TA_DEPOSITO', 'V_TA_FAMILIAS',
                   'V_TA_INPUT_COMPRAS', 'V_TA_INPUT_VENTAS', 'V_TA_MOTIVOCPRA', 'V_TA_MOTIVOVTA', 'V_TA_MOTIVOSTOCK',
                   'V_TA_PERCEPCION', 'V_TA_ORIGEN', 'V_TA_RUBROS', 'V_TA_STATUS', 'V_TA_TAREAS', 'V_TA_TECNICOS',
                   'V_TA_UNIDAD', 'V_TA_UNIDADNEGOCIO', 'V_TA_VENDEDORES') THEN 'OL_EXCEPTOTABLAS'
        WHEN t = 'TA_CONFIGURACION' THEN ''
    END
    FROM (SELECT upper(btrim(regexp_replace(coalesce(tabla, ''), '@ADMIN_', '', 'gi'))) COLLATE "C" AS t) AS x
$$;

-- A setting of group replication as the desk reads it: its value and its auxiliary value.
CREATE OR REPLACE FUNCTION zq_ajuste_replica(p_clave text, OUT valor text, OUT aux text)
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    SELECT c.VALOR::text, c.VALORAUX::text INTO valor, aux FROM TA_CONFIGURACION c WHERE c.CLAVE = p_clave::bpchar LIMIT 1;
END $$;

-- Whether the group database takes the table: replication switched on ("0" exactly) and the
-- table in the list (the document tables whenever a list is set), or one of the two tables that
-- always go. The account switches, which only withhold, are the desk's.
CREATE OR REPLACE FUNCTION zq_tabla_replica_grupo(tabla text) RETURNS boolean
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    nombre text := upper(regexp_replace(coalesce(tabla, ''), '@ADMIN_', '', 'gi')) COLLATE "C";
    lista text := upper(btrim(coalesce((zq_ajuste_replica('GRP_Tablas')).aux, ''))) COLLATE "C";
BEGIN
    IF coalesce((zq_ajuste_replica('GRP_Deshabilitado')).valor, '') COLLATE "C" <> '0' THEN RETURN false; END IF;
    IF nombre IN ('MA_CONTACTOS_CUENTAS', 'MA_CUENTAS_SERVICIOS') THEN RETURN true; END IF;
    IF lista = '' THEN RETURN false; END IF;
    IF left(lista, 1) <> '|' THEN lista := '|' || lista; END IF;
    RETURN strpos(lista, '|' || nombre || '|') > 0
        OR strpos(upper(coalesce(tabla, '')) COLLATE "C", 'V_MV_STATUS') > 0
        OR strpos(upper(coalesce(tabla, '')) COLLATE "C", 'V_MV_CPTE') > 0;
END $$;

-- The key values of a batch: a non-empty JSON list of non-empty objects, each a key column's
-- name to its value (a text, a number, null, or {"fecha": "..."} for a date and time).
CREATE OR REPLACE FUNCTION zq_claves_replica_validas(claves text) RETURNS boolean
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    j jsonb;
    fila jsonb;
    par record;
BEGIN
    BEGIN
        j := claves::jsonb;
    EXCEPTION WHEN others THEN
        RETURN false;
    END;
    IF j IS NULL OR jsonb_typeof(j) <> 'array' OR jsonb_array_length(j) = 0 THEN RETURN false; END IF;
    FOR fila IN SELECT e FROM jsonb_array_elements(j) AS e LOOP
        IF jsonb_typeof(fila) <> 'object' OR fila = '{}'::jsonb THEN RETURN false; END IF;
        FOR par IN SELECT e.key COLLATE "C" AS key, e.value FROM jsonb_each(fila) AS e LOOP
            IF char_length(par.key) > 128 OR par.key !~ '^\[?[A-Za-z_][A-Za-z0-9_ ]*\]?$' THEN RETURN false; END IF;
            IF jsonb_typeof(par.value) IN ('string', 'number', 'null') THEN CONTINUE; END IF;
            IF jsonb_typeof(par.value) = 'object' AND par.value ?& ARRAY['fecha'] AND (SELECT count(*) FROM jsonb_object_keys(par.value)) = 1
               AND jsonb_typeof(par.value -> 'fecha') = 'string' THEN CONTINUE; END IF;
            RETURN false;
        END LOOP;
    END LOOP;
    RETURN true;
END $$;

-- The replication key of a table, key 1 first, as the desk's rule table gives it (the first rule
-- that matches wins; names compared ignoring letter case, "@ADMIN_" removed); empty for a table
-- no rule gives a key. A batch names exactly the first six.
CREATE OR REPLACE FUNCTION zq_claves_replica(p_tabla text) RETURNS text[]
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    n text := regexp_replace(coalesce(p_tabla, ''), '@ADMIN_', '', 'gi') COLLATE "C";
    u text := upper(regexp_replace(coalesce(p_tabla, ''), '@ADMIN_', '', 'gi')) COLLATE "C";
BEGIN
    -- Key 1 made of the name itself, its last "S" dropped where the rule says so.
    IF u = 'V_TA_CATEGORIAARTICULO' THEN RETURN '{IdCategoria}'; END IF;
    IF u = 'S_TA_EQUIV' THEN RETURN '{IDARTICULO,IDUNIDAD,IDUNIDAD_EQUIV}'; END IF;
    IF u = 'V_MA_ARTCATREL' THEN RETURN '{IDARTICULO,IDCATEGORIA}'; END IF;
    IF u = 'V_TA_INTERODBC' THEN RETURN '{Proveedor}'; END IF;
    IF u IN ('AC_VENTASDIARIA', 'AC_VENTASMES') THEN RETURN '{UNEGOCIO,FECHA,IDARTICULO}'; END IF;
    IF u = 'TA_CAI' THEN RETURN '{cuenta,cai,vencimiento,tc,Sucursal,Letra}'; END IF;
    IF u = 'V_TA_CPTE' THEN RETURN '{CODIGO,TALONARIO}'; END IF;
    IF u = 'V_TA_PERCEPCION' THEN RETURN '{IDPERCEPCION}'; END IF;
    IF u = 'V_TA_RETENCIONES' THEN RETURN '{IDRETENCION}'; END IF;
    IF u = 'V_TA_POLITICAPRECIOS' THEN RETURN '{codigo}'; END IF;
    IF u = 'V_TA_TARIFAFLETE' THEN RETURN '{IdTarifaFlete}'; END IF;
    IF u = 'V_TA_UNIDADNEGOCIO' THEN RETURN '{Codigo}'; END IF;
    IF u = 'V_TA_FAMILIAS' THEN RETURN '{IdFamilia}'; END IF;
    IF u = 'V_TA_FAMILIAS_USUARIOS' THEN RETURN '{GrupoUser,IdFamilia}'; END IF;
    IF u = 'V_TA_CPRA_VTA' THEN RETURN '{IDCOND_CPRA_VTA}'; END IF;
    IF u = 'V_TA_TIPOARTICULO' THEN RETURN '{IDTIPO}'; END IF;
    IF u = 'V_TA_CAJAS' THEN RETURN '{IDCajas}'; END IF;
    IF u IN ('V_TA_BANCOS', 'V_TA_MOTIVOVTA', 'V_TA_MOTIVOCPRA', 'V_TA_DEPOSITO', 'V_TA_TECNICOS', 'V_TA_TAREAS',
             'V_TA_UNIDAD', 'V_TA_RUBROS', 'V_TA_MOTIVOSTOCK', 'V_TA_CATEGORIA', 'V_TA_DESTINO', 'V_TA_ORIGEN') THEN
        RETURN ARRAY['ID' || regexp_replace(substr(n, 6), '[Ss]$', '')];
    END IF;
    IF u = 'P_TA_AREAS' THEN RETURN '{IDAreas}'; END IF;
    IF u IN ('P_TA_NIVELESTUDIO', 'P_TA_CONOCIMIENTOS', 'P_TA_CATEGORIZACION', 'P_TA_CENTROMEDICO', 'P_TA_FORMASDEPAGO',
             'P_MA_EMPRESAS', 'P_TA_ZONARESIDENCIA', 'P_TA_OBRASOCIAL', 'P_TA_MOTIVOEGRESO', 'P_TA_GRUPOS',
             'P_TA_ESTADOBUSQUEDA', 'P_TA_IDIOMAS', 'P_TA_TITULOS', 'P_TA_ESTADOPOSTULANTE', 'P_TA_PARENTESCO',
             'P_TA_ESTADOCIVIL') THEN
        RETURN ARRAY['ID' || regexp_replace(substr(n, 6), '[Ss]$', '')];
    END IF;
    IF u = 'P_SINDICATOS' THEN RETURN '{IdSindicato}'; END IF;
    IF u = 'P_TA_FUNCIONES' THEN RETURN ARRAY['ID' || substr(n, 6)]; END IF;
    IF u = 'TA_TIPOARTICULO' THEN RETURN '{IDTIPO}'; END IF;
    IF u IN ('TA_CATEGORIA', 'TA_DEPOSITO', 'TA_MOTIVOSTOCK', 'TA_RUBROS') THEN
        RETURN ARRAY['ID' || regexp_replace(substr(n, strpos(u, 'TA_') + 3), '[Ss]$', '')];
    END IF;
    IF u = 'P_MA_CLIENTES' THEN RETURN '{IDCLIENTE}'; END IF;
    IF u = 'TA_CPTE' THEN RETURN '{CODIGO,DESCRIPCION}'; END IF;
    IF u = 'V_MA_ARTICULOS' THEN RETURN '{IDARTICULO}'; END IF;
    IF u = 'MA_ARTICULOS' THEN RETURN '{IDARTICULO,DESCRIPCION}'; END IF;
    IF u = 'MA_MODELOS' THEN RETURN '{TIPO_REG,NOMBRE,SECUENCIA}'; END IF;
    IF u = 'MA_CHOFERES' THEN RETURN '{CODIGO,NOMBRES}'; END IF;
    IF u = 'MA_DESTINATARIOS' THEN RETURN '{CODIGO,NOMBRE}'; END IF;
    IF u = 'MA_VEHICULOS' THEN RETURN '{PATENTE,MODELO}'; END IF;
    IF u = 'MA_CONTACTOS_CUENTAS' THEN RETURN '{IDCONTACTO,CUENTA}'; END IF;
    IF u = 'MA_CONTACTOS' THEN RETURN '{IDCONTACTO}'; END IF;
    IF u = 'MV_EJERCICIOS' THEN RETURN '{PERIODO}'; END IF;
    IF u = 'TA_USUARIOS' THEN RETURN '{NOMBRE,GRUPO}'; END IF;
    IF u = 'MV_APLICACION' THEN
        RETURN '{CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,IDCOMPROBANTE_ORIGEN,IDCOMPROBANTE_PRINT}';
    END IF;
    IF u = 'MV_ASIENTOS' THEN
        RETURN ARRAY['CUENTA', 'SECUENCIA', 'TC', 'SUCURSAL', 'NUMERO', 'LETRA', '[NUMERO ASIENTO]', 'MES_OPERATIVO'];
    END IF;
    IF u = 'MV_ASIENTOSCCOSTO' THEN
        RETURN ARRAY['PERIODO', 'MES_OPERATIVO', '[NUMERO ASIENTO]', 'CUENTA', 'SECUENCIA', 'CCOSTO', 'TIPO_REG'];
    END IF;
    IF u = 'MA_CUENTASCCOSTO' THEN RETURN '{CODIGO,CCOSTO}'; END IF;
    IF u = 'MA_CUENTASCCOSTO_UNEG' THEN RETURN '{CODIGO,CCOSTO,UNEGOCIO}'; END IF;
    IF u = 'MA_CUENTAS_CCDIST' THEN RETURN '{ID}'; END IF;
    IF u = 'TA_REPORTES' THEN RETURN '{NOMBRE}'; END IF;
    IF u = 'TA_CONFIGURACION' THEN RETURN '{Clave}'; END IF;
    IF u = 'TA_COTIZACION' THEN RETURN '{FECHA_HORA}'; END IF;
    IF u = 'TA_CONFIG_FORM' THEN RETURN '{Formulario,Usuario,TipoObjeto,Nombre}'; END IF;
    IF u = 'TA_CONFIG_IMP_CPTE' THEN RETURN '{tc,letra,usuario}'; END IF;
    IF u = 'TA_LOGOS' THEN RETURN '{IDLOGO}'; END IF;
    IF u = 'TA_CUENTASIVA' THEN RETURN '{CFI_IVARI}'; END IF;
    IF u = 'TA_MENU' THEN RETURN '{Menu,Clave}'; END IF;
    IF u = 'TA_RANGOS_DATOS_ADIC' THEN RETURN '{DESCRIPCION}'; END IF;
    IF u = 'TA_TAREAS' THEN RETURN '{USUARIO,SISTEMA,TAREA}'; END IF;
    IF u = 'TA_VISTAS' THEN RETURN '{Nombre,Campo,TipoVista}'; END IF;
    IF u = 'TA_MONEDAS_BILLETE' THEN RETURN '{CUENTA,DENOMINACION}'; END IF;
    IF left(u, 3) = 'TA_' THEN RETURN '{CODIGO}'; END IF;
    IF left(u, 6) IN ('MA_PRO', 'MA_VEN', 'MA_TRA', 'MA_AGE') THEN RETURN '{Codigo,Razon_Social}'; END IF;
    IF left(u, 6) = 'MA_CLI' THEN RETURN '{Codigo,Codigo_sucursal}'; END IF;
    IF left(u, 6) = 'MA_CON' THEN RETURN '{id}'; END IF;
    IF u = 'MA_CUENTAS_USUARIOS' THEN RETURN '{GrupoUser,Cuenta}'; END IF;
    IF u = 'MA_CUENTAS' THEN RETURN '{codigo}'; END IF;
    IF u = 'MA_CUENTASSUC' THEN RETURN '{CODIGO,SUCURSAL}'; END IF;
    IF u = 'MA_CUENTAS_AUTOCPTES' THEN RETURN '{CUENTA,SUCURSALCUENTA}'; END IF;
    IF u = 'MA_CUENTAS_SALDOS' THEN RETURN '{CUENTA,IDVENDEDOR}'; END IF;
    IF left(u, 6) = 'MA_CUE' THEN RETURN '{CODIGO}'; END IF;
    IF left(u, 6) = 'MA_EST' THEN RETURN '{ID}'; END IF;
    IF u = 'MA_CLAVEPIN' THEN RETURN '{CUENTA,MOTIVO,FECHASOLICITUD}'; END IF;
    IF u = 'MA_SUBDIARIOSCOMPROBANTES' THEN RETURN '{SUBDIARIO,TC}'; END IF;
    IF u = 'MA_CALENDARIO' THEN RETURN '{FECHA}'; END IF;
    IF u IN ('MA_CASH_CONTROL', 'MA_CASH-DETALLE', 'MA_CASH_PROYECTADO', 'MA_CASH_CTAS_PRINCIPALES') THEN RETURN '{ID}'; END IF;
    IF u = 'MA_CASH-GRUPO' THEN RETURN '{CODIGO_CASH}'; END IF;
    IF left(u, 3) = 'MA_' THEN RETURN '{Codigo}'; END IF;
    IF left(u, 6) = '[MA_CA' THEN RETURN '{Codigo,nombre}'; END IF;
    IF left(u, 3) = '[MA' THEN RETURN '{}'; END IF;
    IF left(u, 6) = 'MV_PRO' THEN RETURN '{ID,ASUNTO}'; END IF;
    IF left(u, 6) = 'MV_AGE' THEN RETURN '{ID}'; END IF;
    IF left(u, 3) = 'MV_' THEN RETURN '{}'; END IF;
    IF u = 'V_TA_INPUT_COMPRAS' THEN RETURN '{IdMotivoCpra,CondIva}'; END IF;
    IF u = 'V_TA_INPUT_VENTAS' THEN RETURN '{IdMotivoVta,CondIva}'; END IF;
    IF u = 'V_TA_COLORES' THEN RETURN '{Color}'; END IF;
    IF u = 'V_TA_CTRL_CHEQUERAS' THEN RETURN '{idbanco,Serie,Talonario}'; END IF;
    IF u = 'V_TA_CUENTASCOMISION' THEN RETURN '{id}'; END IF;
    IF u = 'V_TA_INTERFACES' THEN RETURN '{nombre}'; END IF;
    IF u = 'V_TA_INTERFACES_DETALLE' THEN RETURN '{INTERFACE,NOMBRE_CAMPO}'; END IF;
    IF u = 'V_TA_INTERFACES_ASIGNACIONCAMPOS' THEN RETURN '{INTERFACE,CAMPO_ORIGEN,CAMPO_TABLA,TABLA_ORIGEN,CAMPO}'; END IF;
    IF u = 'V_TA_INTERFACES_EQUISUELDO' THEN RETURN '{TIPO,SECUENCIA}'; END IF;
    IF u = 'V_TA_INTERFACES_EQUIVALENCIA' THEN RETURN '{INTERFACE,CAMPO_ORIGEN,CAMPO}'; END IF;
    IF u = 'V_TA_INTERFACES_FILTROS' THEN RETURN '{NOMBRE_INTERFACE,CAMPO}'; END IF;
    IF u IN ('V_TA_VENDEDORES', 'V_TA_VENDEDORESCM') THEN RETURN '{idvendedor}'; END IF;
    IF u = 'P_MA_FAMILIAR' THEN RETURN '{IDEMPRESA,LEGAJO,APELLIDO,NOMBRE}'; END IF;
    IF u = 'P_MA_LEGAJOS' THEN RETURN '{IDEMPRESA,LEGAJO}'; END IF;
    IF u = 'V_MA_INSUMOS' THEN RETURN '{IDARTICULO,IDARTICULOINSUMO}'; END IF;
    IF u = 'V_MA_PRECIOS' THEN RETURN '{IDLISTA,TipoLista,IDARTICULO}'; END IF;
    IF u = 'V_MA_PRECIOSCAB' THEN RETURN '{IDLISTA,TIPOLISTA}'; END IF;
    IF u = 'V_MV_STATUS' THEN RETURN '{TC,IDCOMPROBANTE,IDTAREA,FECHAHORA}'; END IF;
    IF u = 'V_MV_CPTE' THEN RETURN '{TC,IDCOMPROBANTE,IDCOMPLEMENTO}'; END IF;
    IF u = 'V_MV_CPTE_ELECTRONICOS' THEN RETURN '{TC,IDCOMPROBANTE,IDREQUERIMIENTO}'; END IF;
    IF u = 'V_MV_CPTE_OBSERV' THEN RETURN '{TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA}'; END IF;
    IF u = 'V_MV_CPTEACCIONES' THEN RETURN '{TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_ACCION,FECHAHORA,SYSTEMUSER}'; END IF;
    IF u = 'V_MV_CPTEDOC' THEN RETURN '{TC,IDCOMPROBANTE,IDCOMPLEMENTO,DOCUMENTO}'; END IF;
    IF u = 'V_MV_CPTEENCOMISION' THEN RETURN '{TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,IMPORTE}'; END IF;
    IF u = 'V_MV_CPTEINSUMOS' THEN RETURN '{TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,SECUENCIA}'; END IF;
    IF u = 'V_MV_CPTETAREAS' THEN RETURN '{TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,SECUENCIA}'; END IF;
    IF u = 'V_MV_CPTETERCEROS' THEN RETURN '{TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,DETALLE}'; END IF;
    IF u = 'C_MV_CPTE' THEN RETURN '{TC,IDCOMPROBANTE,CUENTA}'; END IF;
    IF u = 'C_MV_CPTE_OBSERV' THEN RETURN '{TC,IDCOMPROBANTE,CUENTA,TIPO_OBS}'; END IF;
    IF u = 'C_MV_CPTEINSUMOS' THEN RETURN '{TC,IDCOMPROBANTE,CUENTA,IDARTICULO,CANTIDAD}'; END IF;
    IF u = 'C_MV_CPTETAREAS' THEN RETURN '{TC,IDCOMPROBANTE,CUENTA,IDTAREA,HORAS}'; END IF;
    IF u = 'P_MV_CTROLHORARIOS' THEN RETURN '{IDEMPRESA,LEGAJO,FECHAOPERATIVA}'; END IF;
    IF u = 'P_MV_LIQUIDACIONES' THEN RETURN '{EMPRESA,NRO_LiQ,LEGAJO,PRIORIDAD,CONCEPTO}'; END IF;
    IF u = 'P_MV_LIQUIDACIONESCAB' THEN RETURN '{EMPRESA,NRO_LiQ,LEGAJO}'; END IF;
    IF u = 'V_MV_COMANDA' THEN RETURN '{COMANDA,IDCOMPROBANTE,IDCOMPROBANTEG}'; END IF;
    IF u = 'V_MV_PRECIOSHIS' THEN RETURN '{FECHAHORA,IDARTICULO,USUARIO}'; END IF;
    IF u = 'V_MV_STOCK' THEN RETURN '{TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO}'; END IF;
    RETURN '{}';
END $$;

-- Whether this session holds the batch (named as stored: the table's comparison would take
-- another case or a fullwidth digit for the same batch). The session that recorded it holds it
-- from the record on, and a desk that sends a batch another session left (a desk that died)
-- takes it first; the hold goes with the end, and counts no more once its session is gone.
CREATE OR REPLACE FUNCTION zq_lote_en_mano(p_lote text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM ZQ_REPLICA_TOMAS t, zq_sesion_actual() s
                    WHERE t.LOTE = p_lote AND t.PID = s.pid AND t.INICIO = s.inicio)
$$;

-- The open batch a desk names, as stored; NULL when none is open under that name.
CREATE OR REPLACE FUNCTION zq_lote_abierto(p_lote text) RETURNS text
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT r.LOTE::text FROM REPLICA_LOTES r WHERE r.LOTE = btrim(coalesce(p_lote, ''))::bpchar AND r.FIN IS NULL);
END $$;

-- The key values of a batch as the table's own columns: each object names exactly the table's
-- key (its first six columns; names as the rule writes them, letter case aside), each once.
-- Raises when they are not that. `categorias` are the columns' type categories (S text, N
-- number, D date and time).
CREATE OR REPLACE FUNCTION zq_claves_de_tabla(p_tabla text, p_claves text, OUT tabla regclass, OUT columnas text[],
                                              OUT tipos text[], OUT categorias text[], OUT filas jsonb)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    claves text[] := (zq_claves_replica(p_tabla))[1:6];
    c text;
    columna record;
    todas boolean;
    otras constant text := 'Las claves del lote de replicación de %s no son las de la tabla (%s).';
BEGIN
    IF cardinality(claves) = 0 THEN
        RAISE EXCEPTION 'La tabla % no tiene clave de replicación.', p_tabla USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT cl.oid INTO tabla FROM pg_class cl
     WHERE cl.relnamespace = to_regnamespace(current_schema()) AND cl.relkind IN ('r', 'p')
       AND upper(cl.relname) COLLATE "C" = upper(p_tabla) COLLATE "C";
    IF tabla IS NULL THEN
        RAISE EXCEPTION 'La tabla % no está en la base de la empresa.', p_tabla USING ERRCODE = 'invalid_parameter_value';
    END IF;
    columnas := '{}';
    tipos := '{}';
    categorias := '{}';
    FOREACH c IN ARRAY claves LOOP
        SELECT a.attname::text AS nombre, format('%I.%I', tn.nspname, t.typname) AS tipo, t.typcategory::text AS categoria
          INTO columna
          FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid JOIN pg_namespace tn ON tn.oid = t.typnamespace
         WHERE a.attrelid = tabla AND a.attnum > 0 AND NOT a.attisdropped
           AND upper(a.attname) COLLATE "C" = upper(btrim(c, '[]')) COLLATE "C";
        IF columna.nombre IS NULL THEN
            RAISE EXCEPTION 'La tabla % no tiene la columna % de su clave.', p_tabla, c USING ERRCODE = 'invalid_parameter_value';
        END IF;
        columnas := columnas || columna.nombre;
        tipos := tipos || columna.tipo;
        categorias := categorias || columna.categoria;
    END LOOP;
    -- Each pair of each row paired with its key column, all rows at once.
    WITH pares AS (
        SELECT e.i, x.key, x.value, n.k
          FROM jsonb_array_elements(p_claves::jsonb) WITH ORDINALITY AS e(f, i)
         CROSS JOIN jsonb_each(e.f) AS x
          LEFT JOIN unnest(claves) WITH ORDINALITY AS n(nombre, k) ON upper(n.nombre) COLLATE "C" = upper(x.key) COLLATE "C"),
    filas_ AS (
        SELECT p.i, bool_or(p.k IS NULL) AS ajena, count(*) AS nombres, count(DISTINCT p.k) AS claves_,
               jsonb_object_agg(coalesce(columnas[p.k], p.key), p.value) AS fila
          FROM pares p GROUP BY p.i)
    SELECT bool_and(NOT f.ajena AND f.nombres = f.claves_ AND f.claves_ = cardinality(claves)), jsonb_agg(f.fila ORDER BY f.i)
      INTO todas, filas
      FROM filas_ f;
    IF NOT coalesce(todas, false) THEN
        RAISE EXCEPTION '%', format(otras, p_tabla, array_to_string(claves, ', ')) USING ERRCODE = 'invalid_parameter_value';
    END IF;
END $$;

-- A text as a target's server compares it with a number (an empty one is 0); NULL when it is no
-- number.
CREATE OR REPLACE FUNCTION zq_numero_o_nulo(t text) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN btrim(t) = '' THEN 0
                WHEN btrim(t) COLLATE "C" ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]{1,3})?$' THEN btrim(t)::numeric END
$$;

-- A text that holds a date and time, to the second, in any of the forms a target's statement
-- writes one ("2026-12-14 10:30:15", "20261214 10:30:15", "20261214", ISO); NULL for any other.
CREATE OR REPLACE FUNCTION zq_texto_fecha(t text) RETURNS timestamp
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    x text COLLATE "C" := btrim(coalesce(t, ''));
BEGIN
    IF x ~ '^[0-9]{8}( [0-9]{2}:[0-9]{2}(:[0-9]{2}(\.[0-9]+)?)?)?$' THEN
        x := substr(x, 1, 4) || '-' || substr(x, 5, 2) || '-' || substr(x, 7, 2) || substr(x, 9);
    END IF;
    IF x !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}([ T][0-9]{2}:[0-9]{2}(:[0-9]{2}(\.[0-9]+)?)?)?$' THEN RETURN NULL; END IF;
    RETURN date_trunc('second', x::timestamp);
EXCEPTION WHEN data_exception THEN
    RETURN NULL;
END $$;

-- How many of the key rows break the operation's rule in the table's stored rows: a removal
-- only of a key the table no longer has, an addition or change only of one it has. Each value is
-- compared as the batch's statements compare it at a target, or more widely: a text as the
-- column's text, a number with a text column by its number, a date to the second (the statements
-- write no fraction) and with a text column by the date its text holds, a NULL as NULL. Rows of
-- one form are looked up together, those of texts and numbers of their own columns by the key's
-- index. With p_legibles (a condition over the table's row, by its own name), only the rows it
-- lets through count.
DROP FUNCTION IF EXISTS zq_claves_fuera_de_regla(regclass, text[], text[], text[], jsonb, integer);
CREATE OR REPLACE FUNCTION zq_claves_fuera_de_regla(p_tabla regclass, p_columnas text[], p_tipos text[], p_categorias text[],
                                                    p_filas jsonb, p_operacion integer, p_legibles text DEFAULT NULL)
    RETURNS bigint
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    grupos jsonb := '{}';
    forma text;
    grupo record;
    valores text;
    condiciones text;
    n bigint := 0;
    m bigint;
BEGIN
    -- The rows by the form of their values, all at once.
    FOR grupo IN
        SELECT x.firma, jsonb_agg(x.f) AS filas FROM (
            SELECT e.f, string_agg(CASE jsonb_typeof(e.f -> c.columna)
                                       WHEN 'null' THEN 'N'
                                       WHEN 'string' THEN 'T'
                                       WHEN 'number' THEN CASE c.categoria WHEN 'S' THEN 'U' ELSE 'T' END
                                       ELSE CASE c.categoria WHEN 'D' THEN 'F' WHEN 'S' THEN 'G' ELSE 'X' END END,
                                   '' ORDER BY c.k) AS firma
              FROM jsonb_array_elements(p_filas) WITH ORDINALITY AS e(f, i)
             CROSS JOIN unnest(p_columnas, p_categorias) WITH ORDINALITY AS c(columna, categoria, k)
             GROUP BY e.i, e.f) AS x
         GROUP BY x.firma LOOP
        IF strpos(grupo.firma, 'X') > 0 THEN
            RAISE EXCEPTION 'Una fecha del lote de replicación de % es de una columna que no la guarda.', p_tabla
                USING ERRCODE = 'invalid_parameter_value';
        END IF;
        grupos := grupos || jsonb_build_object(grupo.firma, grupo.filas);
    END LOOP;
    -- Each row's values are read once, whatever the table holds (OFFSET 0 keeps them apart), and
    -- looked up as parameters of the table's key.
    FOR grupo IN SELECT g.key AS firma, g.value AS filas FROM jsonb_each(grupos) AS g LOOP
        valores := '';
        condiciones := '';
        FOR i IN 1 .. cardinality(p_columnas) LOOP
            IF i > 1 THEN
                valores := valores || ', ';
                condiciones := condiciones || ' AND ';
            END IF;
            forma := substr(grupo.firma, i, 1);
            valores := valores || CASE forma
                WHEN 'N' THEN 'NULL'
                WHEN 'T' THEN format('(e.o ->> %L)::%s', p_columnas[i], p_tipos[i])
                WHEN 'U' THEN format('(e.o ->> %L)::numeric', p_columnas[i])
                ELSE format('date_trunc(''second'', (e.o -> %L ->> ''fecha'')::timestamp)', p_columnas[i])
            END || format(' AS v%s', i);
            condiciones := condiciones || CASE forma
                WHEN 'N' THEN format('t.%I IS NULL', p_columnas[i])
                WHEN 'T' THEN format('t.%I = r.v%s', p_columnas[i], i)
                WHEN 'U' THEN format('zq_numero_o_nulo(t.%I) = r.v%s', p_columnas[i], i)
                WHEN 'F' THEN format('t.%I = r.v%s', p_columnas[i], i)
                ELSE format('zq_texto_fecha(t.%I) = r.v%s', p_columnas[i], i)
            END;
        END LOOP;
        EXECUTE format('SELECT count(*) FROM jsonb_array_elements($1) AS e(o) CROSS JOIN LATERAL (SELECT %s OFFSET 0) AS r '
                       'WHERE %s EXISTS (SELECT 1 FROM %s AS t WHERE %s)',
                       valores, CASE WHEN p_operacion = 3 THEN '' ELSE 'NOT' END,
                       CASE WHEN p_legibles IS NULL THEN p_tabla::text ELSE format('(SELECT * FROM %s WHERE %s)', p_tabla, p_legibles) END,
                       condiciones)
            INTO m USING grupo.filas;
        n := n + m;
    END LOOP;
    RETURN n;
EXCEPTION WHEN data_exception THEN
    RAISE EXCEPTION 'Las claves del lote de replicación de % no son valores de sus columnas: %', p_tabla, SQLERRM
        USING ERRCODE = 'invalid_parameter_value';
END $$;

-- The rows of a table the session's login reads (or, by p_orden, removes), as its row policies
-- let it (a condition over the table's row, by its own name); NULL for a table without them, or
-- whose policies let every row through. The policies name the desk's login as the current user:
-- here, run by the owner, that is the session's.
DROP FUNCTION IF EXISTS zq_filas_legibles(regclass);
CREATE OR REPLACE FUNCTION zq_filas_legibles(p_tabla regclass, p_orden text DEFAULT 'SELECT') RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT nullif(x.condicion, '((true))') FROM (
    SELECT CASE WHEN NOT c.relrowsecurity THEN NULL ELSE
        '(' || coalesce((SELECT string_agg('(' || replace(p.qual, 'CURRENT_USER', 'SESSION_USER') || ')', ' OR ')
                           FROM pg_policies p
                          WHERE p.schemaname = n.nspname AND p.tablename = c.relname AND p.cmd IN (p_orden, 'ALL')
                            AND p.permissive = 'PERMISSIVE' AND p.qual IS NOT NULL
                            AND ('public' = ANY (p.roles) OR EXISTS (SELECT 1 FROM unnest(p.roles) AS r(rol)
                                                                       WHERE pg_has_role(session_user, r.rol, 'MEMBER')))),
                        'false') || ')'
        || coalesce((SELECT string_agg(' AND (' || replace(p.qual, 'CURRENT_USER', 'SESSION_USER') || ')', '')
                       FROM pg_policies p
                      WHERE p.schemaname = n.nspname AND p.tablename = c.relname AND p.cmd IN (p_orden, 'ALL')
                        AND p.permissive = 'RESTRICTIVE' AND p.qual IS NOT NULL
                        AND ('public' = ANY (p.roles) OR EXISTS (SELECT 1 FROM unnest(p.roles) AS r(rol)
                                                                   WHERE pg_has_role(session_user, r.rol, 'MEMBER')))), '')
    END AS condicion
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = p_tabla) AS x
$$;

-- Whether a login held to the desk's rights may record the change p_operacion of the key rows
-- p_filas of table p_tabla: it reads the table and its own rights make that change (a copy adds
-- or changes a row, a removal removes one), a setting's by the right on each key. A removal from
-- a table whose rows it does not all read is none of its: whether the key is still there would
-- tell of a row it may not see. Nor is one from a table whose rows its policies or guards do not
-- all let it remove: the key alone can't tell whose row a target would lose (another user's
-- form layout, a closed audit row).
CREATE OR REPLACE FUNCTION zq_replica_permitida(p_tabla regclass, p_columnas text[], p_filas jsonb, p_operacion integer)
    RETURNS boolean
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    quien name := session_user;
    nombre text := upper((SELECT c.relname::text FROM pg_class c WHERE c.oid = p_tabla)) COLLATE "C";
    ajustes boolean := nombre = 'TA_CONFIGURACION';
BEGIN
    IF NOT has_table_privilege(quien, p_tabla, 'SELECT') THEN RETURN false; END IF;
    IF p_operacion = 3 THEN
        IF NOT has_table_privilege(quien, p_tabla, 'DELETE') THEN RETURN false; END IF;
        IF NOT ajustes AND (zq_filas_legibles(p_tabla) IS NOT NULL OR zq_filas_legibles(p_tabla, 'DELETE') IS NOT NULL) THEN
            RETURN false;
        END IF;
        IF nombre = 'V_MV_CPTEACCIONES' THEN RETURN false; END IF;
    ELSIF NOT has_any_column_privilege(quien, p_tabla, 'INSERT') AND NOT has_any_column_privilege(quien, p_tabla, 'UPDATE') THEN
        RETURN false;
    END IF;
    IF ajustes THEN
        RETURN NOT EXISTS (SELECT 1 FROM jsonb_array_elements(p_filas) AS e(f)
                            WHERE CASE WHEN p_operacion = 3 THEN NOT zq_ajuste_permitido(e.f ->> p_columnas[1], 'DELETE')
                                       ELSE NOT zq_ajuste_permitido(e.f ->> p_columnas[1], 'INSERT')
                                            AND NOT zq_ajuste_permitido(e.f ->> p_columnas[1], 'UPDATE') END);
    END IF;
    RETURN true;
END $$;

-- Whether a login held to the desk's rights may record the change of prices, price lists or
-- unit equivalences that the key rows name, as the price guard lets it at the desk
-- (06-precios.sql): with the price right; without it only the copy of rows of an article this
-- transaction created (its first prices and equivalences, named by its code as a text whose
-- capitals keep its letters, as the guard marks it), never a removal. True for any other table.
CREATE OR REPLACE FUNCTION zq_replica_de_precios_permitida(p_tabla regclass, p_filas jsonb, p_operacion integer)
    RETURNS boolean
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF upper((SELECT c.relname::text FROM pg_class c WHERE c.oid = p_tabla)) COLLATE "C"
       NOT IN ('V_MA_PRECIOS', 'V_MA_PRECIOSCAB', 'V_MA_PRECIOS_BORRADOR', 'S_TA_EQUIV') THEN
        RETURN true;
    END IF;
    IF zq_usuario_modifica_precio() THEN RETURN true; END IF;
    RETURN p_operacion <> 3
       AND NOT EXISTS (SELECT 1 FROM jsonb_array_elements(p_filas) AS e(f)
                        WHERE jsonb_typeof(e.f -> 'idarticulo') IS DISTINCT FROM 'string'
                           OR lower(rtrim(e.f ->> 'idarticulo')) COLLATE "C" <> lower(upper(rtrim(e.f ->> 'idarticulo'))) COLLATE "C"
                           OR NOT zq_hay_marca('N', upper(rtrim(e.f ->> 'idarticulo'))));
END $$;

-- Records a batch of a master change for one target: p_tpv a point of sale's code (it must be in
-- use, reached directly and take the table's family), or NULL for the group database (which must
-- take the table). The table's name must be a plain name of a table of the company; the key
-- values exactly its replication key, of rows the change left as the operation says: a removal
-- only of keys the table no longer has, an addition or change only of keys it has (read here, in
-- the change's own transaction). This session holds the batch from here on.
CREATE OR REPLACE FUNCTION zq_registra_replica(p_lote text, p_tpv text, p_tabla text, p_operacion integer, p_claves text)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tabla text := btrim(regexp_replace(coalesce(p_tabla, ''), '@ADMIN_', '', 'gi'));
    v_marca text;
    v_codigo text;
    v_destino text;
    v_claves record;
    v_sujeto boolean;
BEGIN
    IF coalesce(p_lote, '') COLLATE "C" !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
        RAISE EXCEPTION 'El lote de replicación "%" no es válido.', p_lote USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_operacion IS NULL OR p_operacion NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'La operación de replicación % no es válida.', p_operacion USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_tabla !~ '^[A-Za-z_][A-Za-z0-9_]*$' THEN
        RAISE EXCEPTION 'La tabla "%" no es válida para replicar.', p_tabla USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT zq_claves_replica_validas(p_claves) THEN
        RAISE EXCEPTION 'Las claves del lote de replicación de % no son válidas.', v_tabla USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_tpv IS NULL THEN
        IF NOT zq_tabla_replica_grupo(v_tabla) THEN
            RAISE EXCEPTION 'La base del grupo no recibe la tabla %.', v_tabla USING ERRCODE = 'insufficient_privilege';
        END IF;
        v_destino := 'GRUPO';
    ELSE
        v_marca := zq_marca_replica(v_tabla);
        SELECT t.CODIGO::text INTO v_codigo FROM V_TA_TPV t
         WHERE t.CODIGO = p_tpv::bpchar AND t.INTERNET = 0 AND t.BAJA = 0 AND v_marca IS NOT NULL
           AND coalesce(CASE v_marca WHEN 'OL_EXCEPTOARTICULOS' THEN t.OL_EXCEPTOARTICULOS
                                     WHEN 'OL_EXCEPTOPRECIOS' THEN t.OL_EXCEPTOPRECIOS
                                     WHEN 'OL_EXCEPTOCUENTAS' THEN t.OL_EXCEPTOCUENTAS
                                     WHEN 'OL_EXCEPTOTABLAS' THEN t.OL_EXCEPTOTABLAS END, 0) = 0;
        IF v_codigo IS NULL THEN
            RAISE EXCEPTION 'El punto de venta "%" no recibe la tabla %.', p_tpv, v_tabla USING ERRCODE = 'insufficient_privilege';
        END IF;
        v_destino := 'TPV:' || v_codigo;
    END IF;
    v_claves := zq_claves_de_tabla(v_tabla, p_claves);
    v_sujeto := zq_hay_grupos() AND zq_sujeto_a_derechos();
    -- Values that are not of their columns are refused as such before any right is judged (read
    -- against no row, they tell nothing of the table's).
    IF v_sujeto THEN
        PERFORM zq_claves_fuera_de_regla(v_claves.tabla, v_claves.columnas, v_claves.tipos, v_claves.categorias, v_claves.filas,
                                         p_operacion, 'ctid IS NULL');
    END IF;
    IF v_sujeto AND NOT zq_replica_permitida(v_claves.tabla, v_claves.columnas, v_claves.filas, p_operacion) THEN
        RAISE EXCEPTION 'El usuario % no puede registrar % de la tabla % para replicar: sus derechos no le permiten ese cambio.',
            zq_usuario_sesion(), CASE WHEN p_operacion = 3 THEN 'la baja de filas' ELSE 'la copia de filas' END, v_tabla
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_sujeto AND NOT zq_replica_de_precios_permitida(v_claves.tabla, v_claves.filas, p_operacion) THEN
        RAISE EXCEPTION 'El usuario % no tiene permiso para modificar precios ni costos: no puede registrar % de la tabla % para replicar.',
            zq_usuario_sesion(), CASE WHEN p_operacion = 3 THEN 'la baja de filas' ELSE 'la copia de filas' END, v_tabla
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF zq_claves_fuera_de_regla(v_claves.tabla, v_claves.columnas, v_claves.tipos, v_claves.categorias, v_claves.filas,
                                p_operacion,
                                CASE WHEN v_sujeto AND upper(v_tabla) COLLATE "C" <> 'TA_CONFIGURACION'
                                     THEN zq_filas_legibles(v_claves.tabla) END) > 0 THEN
        RAISE EXCEPTION '%', CASE WHEN p_operacion = 3
                                  THEN format('La tabla %s todavía tiene una fila que el lote de replicación borraría.', v_tabla)
                                  ELSE format('La tabla %s no tiene una fila que el lote de replicación copiaría.', v_tabla) END
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO REPLICA_LOTES (LOTE, DESTINO, TABLA, OPERACION, CLAVES, INICIO)
    VALUES (p_lote, v_destino, v_tabla, p_operacion, p_claves, zq_ahora());
    INSERT INTO ZQ_REPLICA_AUTORES (LOTE, USUARIO) VALUES (p_lote, zq_usuario_sesion());
    -- Held with the change: undone with it.
    INSERT INTO ZQ_REPLICA_TOMAS (LOTE, PID, INICIO) SELECT p_lote, s.pid, s.inicio FROM zq_sesion_actual() s;
    RETURN 1;
END $$;

-- Whether the session's user recorded the batch.
CREATE OR REPLACE FUNCTION zq_lote_del_usuario(p_lote text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM ZQ_REPLICA_AUTORES a
                    WHERE a.LOTE = btrim(coalesce(p_lote, '')) AND upper(a.USUARIO) = upper(zq_usuario_sesion()))
$$;

-- Whether the session's login may neither take nor end the batch for being another user's: a
-- login held to the desk's rights asks for a batch its own user did not record (it would end, as
-- sent, a change it has no word of).
CREATE OR REPLACE FUNCTION zq_lote_ajeno(p_lote text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT zq_hay_grupos() AND zq_sujeto_a_derechos() AND NOT zq_lote_del_usuario(p_lote)
$$;

-- Takes an open batch to send it: true when this session holds it, or took it because no session
-- that is still there holds it (the one that recorded it is gone, or let it go). False when
-- another session holds it or is taking it, the batch is not open, or it is another user's for
-- this login (zq_lote_ajeno). It waits on no other session: a batch held by a live one is left
-- without a lock, and one that another taker has in hand is left at once.
CREATE OR REPLACE FUNCTION zq_toma_replica(p_lote text) RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET lock_timeout = '100ms' AS $$
DECLARE
    v_lote text := zq_lote_abierto(p_lote);
    s record := zq_sesion_actual();
    n integer;
BEGIN
    IF v_lote IS NULL THEN RETURN false; END IF;
    IF zq_lote_en_mano(v_lote) THEN RETURN true; END IF;
    IF zq_lote_ajeno(v_lote) THEN RETURN false; END IF;
    IF EXISTS (SELECT 1 FROM ZQ_REPLICA_TOMAS t WHERE t.LOTE = v_lote AND zq_sesion_viva(t.PID, t.INICIO)) THEN RETURN false; END IF;
    BEGIN
        INSERT INTO ZQ_REPLICA_TOMAS AS t (LOTE, PID, INICIO) VALUES (v_lote, s.pid, s.inicio)
            ON CONFLICT (LOTE) DO UPDATE SET PID = EXCLUDED.PID, INICIO = EXCLUDED.INICIO WHERE NOT zq_sesion_viva(t.PID, t.INICIO);
        GET DIAGNOSTICS n = ROW_COUNT;
    EXCEPTION WHEN lock_not_available THEN
        RETURN false;
    END;
    -- Ended meanwhile by the session that let it go.
    IF n = 0 OR zq_lote_abierto(v_lote) IS NULL THEN
        DELETE FROM ZQ_REPLICA_TOMAS WHERE LOTE = v_lote AND PID = s.pid AND INICIO = s.inicio;
        RETURN false;
    END IF;
    RETURN true;
END $$;

-- Ends an open batch this session holds: sent (no error) or refused (its reason), and lets it go.
-- A batch another session holds, or nobody does, is refused; so is, for a login held to the
-- desk's rights, a batch its own user did not record (a hold is any session's to take once its
-- own is gone, the recorded user is the server's). Both are judged before anything is locked.
-- The number of batches ended.
CREATE OR REPLACE FUNCTION zq_termina_replica(p_lote text, p_error text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_lote text := zq_lote_abierto(p_lote);
    n integer;
BEGIN
    IF v_lote IS NULL THEN RETURN 0; END IF;
    IF NOT zq_lote_en_mano(v_lote) THEN
        RAISE EXCEPTION 'El lote de replicación % no lo envía esta conexión: sólo lo termina la que lo registró o lo envía.', v_lote
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF zq_lote_ajeno(v_lote) THEN
        RAISE EXCEPTION 'El lote de replicación % es de un cambio de otro usuario: lo termina un escritorio de ese usuario o de un administrador.',
            v_lote USING ERRCODE = 'insufficient_privilege';
    END IF;
    UPDATE REPLICA_LOTES SET FIN = zq_ahora(), ERROR = left(nullif(p_error, ''), 250)
     WHERE LOTE = v_lote::bpchar AND FIN IS NULL;
    GET DIAGNOSTICS n = ROW_COUNT;
    DELETE FROM ZQ_REPLICA_AUTORES WHERE LOTE = v_lote;
    DELETE FROM ZQ_REPLICA_TOMAS WHERE LOTE = v_lote;
    RETURN n;
END $$;

-- The user who recorded an open batch this login may not take for being another user's
-- (zq_lote_ajeno), so that the desk says whose batch waits and for whom; '' when the batch has no
-- recorded user. NULL for any other batch: this user's, any for a login not held, one not open.
CREATE OR REPLACE FUNCTION zq_autor_replica_ajena(p_lote text) RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_lote text := btrim(coalesce(p_lote, ''));
BEGIN
    IF NOT EXISTS (SELECT 1 FROM REPLICA_LOTES WHERE LOTE = v_lote::bpchar AND FIN IS NULL) OR NOT zq_lote_ajeno(v_lote) THEN
        RETURN NULL;
    END IF;
    RETURN coalesce((SELECT a.USUARIO FROM ZQ_REPLICA_AUTORES a WHERE a.LOTE = v_lote), '');
END $$;

-- The desks read the batches and write them only through the functions; nobody else runs those.
CREATE OR REPLACE FUNCTION zq_protege_replicacion() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    grupo text;
BEGIN
    REVOKE ALL ON FUNCTION zq_registra_replica(text, text, text, integer, text) FROM PUBLIC;
    REVOKE ALL ON FUNCTION zq_termina_replica(text, text) FROM PUBLIC;
    REVOKE ALL ON FUNCTION zq_toma_replica(text) FROM PUBLIC;
    REVOKE ALL ON FUNCTION zq_autor_replica_ajena(text) FROM PUBLIC;
    IF NOT zq_hay_grupos() OR to_regclass('replica_lotes') IS NULL THEN RETURN; END IF;
    FOREACH grupo IN ARRAY ARRAY['cajeros', 'supervisores', 'administradores'] LOOP
        EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON REPLICA_LOTES FROM %I', zq_nombre_grupo(grupo));
        EXECUTE format('REVOKE ALL ON ZQ_REPLICA_AUTORES FROM %I', zq_nombre_grupo(grupo));
        EXECUTE format('REVOKE ALL ON ZQ_REPLICA_TOMAS FROM %I', zq_nombre_grupo(grupo));
    END LOOP;
    EXECUTE format('GRANT SELECT ON REPLICA_LOTES TO %I', zq_nombre_grupo('cajeros'));
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_registra_replica(text, text, text, integer, text) TO %I',
                   zq_nombre_grupo('cajeros'));
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_termina_replica(text, text) TO %I', zq_nombre_grupo('cajeros'));
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_toma_replica(text) TO %I', zq_nombre_grupo('cajeros'));
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_autor_replica_ajena(text) TO %I', zq_nombre_grupo('cajeros'));
END $$;
