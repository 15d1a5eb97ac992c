-- Replication batches on a shared server: a desk records a batch and ends it only through the two
-- functions below, which take the table, the operation and the key values (never SQL) and read the
-- target from V_TA_TPV (or the group settings) themselves. The desk sends each batch by rebuilding
-- its statements from the table's name and the quoted values; the server and database of a target
-- never come from a batch row. Run again, this file leaves everything as written here.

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

-- Records a batch of a master change for one target: p_tpv a point of sale's code (it must be in
-- use, reached directly and take the table's family), or NULL for the group database (which must
-- take the table). The table's name must be a plain name; the key values as above.
CREATE OR REPLACE FUNCTION zq_registra_replica(p_lote text, p_tpv text, p_tabla text, p_operacion integer, p_claves text)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tabla text := btrim(regexp_replace(coalesce(p_tabla, ''), '@ADMIN_', '', 'gi'));
    v_marca text;
    v_codigo text;
    v_destino text;
BEGIN
    IF coalesce(p_lote, '') COLLATE "C" !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
        RAISE EXCEPTION 'El lote de replicación "%" no es válido.', p_lote USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_operacion IS NULL OR p_operacion NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'La operación de replicación % no es válida.', p_operacion USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_tabla !~ '^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)?$' THEN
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
    INSERT INTO REPLICA_LOTES (LOTE, DESTINO, TABLA, OPERACION, CLAVES, INICIO)
    VALUES (p_lote, v_destino, v_tabla, p_operacion, p_claves, localtimestamp);
    RETURN 1;
END $$;

-- Ends an open batch: sent (no error) or refused (its reason). The number of batches ended.
CREATE OR REPLACE FUNCTION zq_termina_replica(p_lote text, p_error text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    n integer;
BEGIN
    UPDATE REPLICA_LOTES SET FIN = localtimestamp, ERROR = left(nullif(p_error, ''), 250)
     WHERE LOTE = coalesce(p_lote, '')::bpchar AND FIN IS NULL;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- The desks read the batches and write them only through the functions; nobody else runs those.
CREATE OR REPLACE FUNCTION zq_protege_replicacion() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    grupo text;
BEGIN
    REVOKE ALL ON FUNCTION zq_registra_replica(text, text, text, integer, text) FROM PUBLIC;
    REVOKE ALL ON FUNCTION zq_termina_replica(text, text) FROM PUBLIC;
    IF NOT zq_hay_grupos() OR to_regclass('replica_lotes') IS NULL THEN RETURN; END IF;
    FOREACH grupo IN ARRAY ARRAY['cajeros', 'supervisores', 'administradores'] LOOP
        EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON REPLICA_LOTES FROM %I', zq_nombre_grupo(grupo));
    END LOOP;
    EXECUTE format('GRANT SELECT ON REPLICA_LOTES TO %I', zq_nombre_grupo('cajeros'));
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_registra_replica(text, text, text, integer, text) TO %I',
                   zq_nombre_grupo('cajeros'));
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_termina_replica(text, text) TO %I', zq_nombre_grupo('cajeros'));
END $$;
