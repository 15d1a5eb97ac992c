-- The pieces the server's roads share: the session's own marks, who is held to the rights, the
-- audit rows' author, a save's provisional keys and their renaming. A held login writes no
-- document's table (06-propuesta.sql): what it proposes is stored only by a road of the server,
-- which runs as the owner. Run again, every piece is put back as written here.

-- What this session has done, kept where only these functions reach it: a temporary table of
-- the session, owned by the owner (no desk login may create temporary tables, nor read or
-- write this one). A mark of kind 'N' an article created by this transaction; 'R' an article's
-- price change audited in it (06-precios.sql).
CREATE OR REPLACE FUNCTION zq_clave_marca(a text, b text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT upper(rtrim(coalesce(a, ''))) || '|' || upper(rtrim(coalesce(b, ''))) $$;

-- Whether the session's temporary table `p_tabla` is these functions' own (none else may stand in
-- for it).
CREATE OR REPLACE FUNCTION zq_temporal_propia(p_tabla text) RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM pg_class c JOIN pg_roles r ON r.oid = c.relowner
                    WHERE c.oid = to_regclass('pg_temp.' || p_tabla) AND r.rolname = current_user);
END $$;

-- The session's table of marks when it is these functions' own.
CREATE OR REPLACE FUNCTION zq_marcas_propias() RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ SELECT zq_temporal_propia('zq_marcas') $$;

CREATE OR REPLACE FUNCTION zq_marca_interna(p_tipo text, p_clave text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF to_regclass('pg_temp.zq_marcas') IS NULL THEN
        CREATE TEMPORARY TABLE zq_marcas (TIPO text NOT NULL, XACT bigint NOT NULL, CLAVE text NOT NULL);
        CREATE INDEX ON pg_temp.zq_marcas (TIPO, CLAVE);
    ELSIF NOT zq_marcas_propias() THEN
        RAISE EXCEPTION 'La tabla de marcas de la sesión no es del servidor.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO pg_temp.zq_marcas (TIPO, XACT, CLAVE) VALUES (p_tipo, txid_current(), p_clave);
END $$;

-- A mark of the session (any transaction) or, with p_esta, of this transaction.
CREATE OR REPLACE FUNCTION zq_hay_marca(p_tipo text, p_clave text, p_esta boolean DEFAULT true) RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT zq_marcas_propias() THEN RETURN false; END IF;
    RETURN EXISTS (SELECT 1 FROM pg_temp.zq_marcas m
                    WHERE m.TIPO = p_tipo AND m.CLAVE = p_clave AND (NOT p_esta OR m.XACT = txid_current()));
END $$;

-- A desk user's login (a superuser, member of every role, is none), and one that is not an
-- administrator: the one these guards hold.
CREATE OR REPLACE FUNCTION zq_es_escritorio() RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT zq_en_grupo('cajeros') AND NOT coalesce((SELECT rolsuper FROM pg_roles WHERE rolname = session_user), false)
$$;

CREATE OR REPLACE FUNCTION zq_sujeto_a_derechos() RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT zq_es_escritorio() AND NOT zq_en_grupo('administradores') $$;

-- This session as the roads name the holder of a request or a batch: its server process and
-- when it started (a process number alone comes back for a later session).
CREATE OR REPLACE FUNCTION zq_sesion_actual(OUT pid integer, OUT inicio timestamptz)
    LANGUAGE sql STABLE AS $$
    SELECT pg_backend_pid(), (SELECT a.backend_start FROM pg_stat_get_activity(pg_backend_pid()) a)
$$;

-- Whether the session a holder names is still there: that process, started at that time (one
-- whose start can't be seen counts as there).
CREATE OR REPLACE FUNCTION zq_sesion_viva(p_pid integer, p_inicio timestamptz) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT p_pid IS NOT NULL
       AND EXISTS (SELECT 1 FROM pg_stat_get_activity(p_pid) a WHERE a.pid = p_pid AND (a.backend_start IS NULL OR a.backend_start = p_inicio))
$$;

-- ---- Audit rows ----

-- An audit row written by a held login carries the session's user, whatever the caller wrote.
CREATE OR REPLACE FUNCTION zq_autor_auditoria() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    NEW.USUARIO := left(zq_usuario_sesion(), 50);
    RETURN NEW;
END $$;

-- ---- Stored documents ----

-- The key a save's lines and stock rows go ahead under while its number is not taken yet: the
-- point of sale, "P" and this session's server process, so that no other session's rows stand
-- under it. (zq_clave_provisional: any such key, of this session or another.)
CREATE OR REPLACE FUNCTION zq_clave_provisional(p_idcomprobante text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$ SELECT substr(coalesce(p_idcomprobante, ''), 5, 8) COLLATE "C" !~ '^[0-9]{8}$' $$;

CREATE OR REPLACE FUNCTION zq_provisional_propia(p_idcomprobante text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT substr(coalesce(p_idcomprobante, ''), 5, 1) COLLATE "C" = 'P'
       AND substr(coalesce(p_idcomprobante, ''), 6, 7) COLLATE "C" = lpad(pg_backend_pid()::text, 7, '0')
$$;

-- The columns of `viejo` and `nuevo` that differ, but the free ones.
CREATE OR REPLACE FUNCTION zq_columnas_cambiadas(viejo jsonb, nuevo jsonb, libres text[]) RETURNS text[]
    LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(array_agg(k ORDER BY k), ARRAY[]::text[])
      FROM (SELECT key AS k FROM jsonb_each(nuevo) UNION SELECT key FROM jsonb_each(viejo)) AS c
     WHERE NOT k = ANY (libres) AND (viejo -> k) IS DISTINCT FROM (nuevo -> k)
$$;

-- Whether the session's user may modify a stored document whole, its stock and ledger entry
-- with it (the invoice-modification mode, for the system's advanced users): a supervisor. Any
-- desk user modifies a document that has neither (an order).
CREATE OR REPLACE FUNCTION zq_modifica_todo() RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT zq_rol_en_grupo(session_user::text, 'supervisores') $$;

-- The number a ledger row or an application row keeps in three columns, joined.
CREATE OR REPLACE FUNCTION zq_numero_de(p_sucursal text, p_numero text, p_letra text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT btrim(coalesce(p_sucursal, '')) || btrim(coalesce(p_numero, '')) || btrim(coalesce(p_letra, ''))
$$;

CREATE OR REPLACE FUNCTION zq_rechaza_documento(p_tc text, p_id text, p_que text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'El usuario % no puede cambiar % del comprobante % %: lo hace su propia grabación, o su anulación autorizada.',
        zq_usuario_sesion(), p_que, btrim(coalesce(p_tc, '')), btrim(coalesce(p_id, ''))
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- The ledger code a type is posted under (the settings "EQU_<type>" of the types that have one).
CREATE OR REPLACE FUNCTION zq_tipo_equivalente(p_tc text) RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    t text := upper(btrim(coalesce(p_tc, '')));
    v_clave text;
    v_valor text;
BEGIN
    IF t IN ('FCC', 'FPC', 'FP', 'PG', 'FC', 'NC', 'ND', 'CB', 'CBCT', 'TK', 'TKFC') THEN v_clave := t;
    ELSIF t IN ('NCC', 'LNCC') THEN v_clave := 'NCC';
    ELSIF t IN ('NDC', 'LNDC') THEN v_clave := 'NDC';
    ELSE RETURN t;
    END IF;
    SELECT btrim(c.VALOR::text) INTO v_valor FROM TA_CONFIGURACION c WHERE c.CLAVE = ('EQU_' || v_clave)::bpchar LIMIT 1;
    RETURN upper(coalesce(v_valor, ''));
END $$;

-- The save's lines and stock rows, written ahead under the session's provisional key, moved to
-- the document's key once its number is taken. A held login's rows are its transaction's proposal,
-- moved there at once (its save's road judges them with the document); any other login's are
-- the table's, moved by the owner. The rows moved.
CREATE OR REPLACE FUNCTION zq_renombra_provisionales(p_tabla text, p_tc text, p_idcomprobante text, p_provisional text)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    tabla text := lower(btrim(coalesce(p_tabla, '')));
    n integer;
BEGIN
    IF tabla NOT IN ('v_mv_cpteinsumos', 'v_mv_stock') THEN
        RAISE EXCEPTION 'La tabla "%" no tiene filas provisionales.', p_tabla USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF zq_hay_grupos() AND zq_sujeto_a_derechos() THEN
        IF NOT (zq_provisional_propia(p_provisional) AND NOT zq_clave_provisional(p_idcomprobante)) THEN
            PERFORM zq_rechaza_documento(p_tc, p_idcomprobante, 'las filas de ' || tabla);
        END IF;
        -- (found by the proposal's index of keys, among the rows of this save alone)
        EXECUTE format('UPDATE zq_borrador.%I SET IDCOMPROBANTE = $1 WHERE zq_real IS NULL AND TC = $2 AND IDCOMPROBANTE = $3 '
                       'AND zq_clave_marca(TC::text, IDCOMPROBANTE::text) = zq_clave_marca($2::text, $3::text)', tabla)
            USING p_idcomprobante::bpchar, p_tc::bpchar, p_provisional::bpchar;
    ELSE
        EXECUTE format('UPDATE %I SET IDCOMPROBANTE = $1 WHERE TC = $2 AND IDCOMPROBANTE = $3', tabla)
            USING p_idcomprobante::bpchar, p_tc::bpchar, p_provisional::bpchar;
    END IF;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- The guards of this file, put in place by zq_protege_tablas().
CREATE OR REPLACE FUNCTION zq_protege_derechos() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    grupo text;
    funcion text;
BEGIN
    -- Earlier forms of these guards.
    DROP TRIGGER IF EXISTS zq_cerrado ON V_MV_CPTE;
    DROP TRIGGER IF EXISTS zq_cerrado ON V_MV_CPTEINSUMOS;
    DROP TRIGGER IF EXISTS zq_guarda_autorizado ON V_MV_CPTE;
    DROP TRIGGER IF EXISTS zq_guarda_autorizado ON V_MV_CPTEINSUMOS;
    DROP TRIGGER IF EXISTS zq_guarda_autorizado ON V_MV_CPTE_ELECTRONICOS;
    DROP FUNCTION IF EXISTS zq_guarda_autorizado();
    DROP FUNCTION IF EXISTS zq_guarda_cerrado();

    -- Audit rows: the session's user (before the closed-row guard reads it).
    DROP TRIGGER IF EXISTS zq_autor ON V_MV_CPTEACCIONES;
    EXECUTE format('CREATE TRIGGER zq_autor BEFORE INSERT OR UPDATE ON V_MV_CPTEACCIONES FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_autor_auditoria()', zq_cuando_sujeto());

    -- The session's marks are written and read by these functions alone.
    FOREACH funcion IN ARRAY ARRAY['zq_marca_interna(text, text)', 'zq_hay_marca(text, text, boolean)'] LOOP
        EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', funcion);
        FOREACH grupo IN ARRAY ARRAY['cajeros', 'supervisores', 'administradores'] LOOP
            IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = zq_nombre_grupo(grupo)) THEN
                EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM %I', funcion, zq_nombre_grupo(grupo));
            END IF;
        END LOOP;
    END LOOP;
END $$;

-- The row guards a held login's writes into a document's tables once met, with the functions
-- only they called: such a login now writes none of those tables, and its proposal is stored by
-- the owner. A database made before loses them here (their triggers go with them).
DROP FUNCTION IF EXISTS zq_marca_grabado() CASCADE;
DROP FUNCTION IF EXISTS zq_marca_quitado() CASCADE;
DROP FUNCTION IF EXISTS zq_guarda_cabecera() CASCADE;
DROP FUNCTION IF EXISTS zq_guarda_renglon() CASCADE;
DROP FUNCTION IF EXISTS zq_guarda_asiento() CASCADE;
DROP FUNCTION IF EXISTS zq_guarda_aplicacion() CASCADE;
DROP FUNCTION IF EXISTS zq_guarda_centro_costo() CASCADE;
DROP FUNCTION IF EXISTS zq_verifica_borrado() CASCADE;
DROP FUNCTION IF EXISTS zq_acreditado_por_sesion(text, text);
DROP FUNCTION IF EXISTS zq_renglon_abierto(text, text, text);
DROP FUNCTION IF EXISTS zq_filas_de(text, text, text);
DROP FUNCTION IF EXISTS zq_asiento_abierto(text, text, text, text);
DROP FUNCTION IF EXISTS zq_documento_modificado(text, text);
DROP FUNCTION IF EXISTS zq_documento_abierto(text, text);
DROP FUNCTION IF EXISTS zq_columnas_libres(text);
