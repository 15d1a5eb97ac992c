-- The rights the desk checks, checked again where the rows are: prices and costs by the price
-- right, stored documents and their ledger rows removed only by an administrator, an approved
-- annulment or the delete-and-save of a modification, an authorised document's columns kept,
-- and every audit row in the session's own user. Desk logins (members of the clerks' group)
-- are held to them; the owner and the server's own logins are not. Run again, every piece is
-- put back as written here.

-- What this session has done, kept where only these functions reach it: a temporary table of
-- the session, owned by the owner (no desk login may create temporary tables, nor read or
-- write this one). A mark of kind:
--   'G' a document header written (its type and key), by this session; 'L' a ledger entry
--       posted (its type and key);
--   'A' a supervisor's approval of an annulment taken by this transaction (type and key);
--   'P' what an annulment this transaction was allowed may remove ('DOC', 'ASIENTO' and
--       'ORIGEN' keys);
--   'N' an article created by this transaction; 'R' an article's price change audited in it.
CREATE OR REPLACE FUNCTION zq_clave_marca(a text, b text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT upper(rtrim(coalesce(a, ''))) || '|' || upper(rtrim(coalesce(b, ''))) $$;

-- The session's table of marks when it is these functions' own (none else may stand in for it).
CREATE OR REPLACE FUNCTION zq_marcas_propias() RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM pg_class c JOIN pg_roles r ON r.oid = c.relowner
                    WHERE c.oid = to_regclass('pg_temp.zq_marcas') AND r.rolname = current_user);
END $$;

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

-- ---- Audit rows ----

-- An audit row written by a desk login carries the session's user, whatever the caller wrote.
CREATE OR REPLACE FUNCTION zq_autor_auditoria() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF zq_es_escritorio() THEN NEW.USUARIO := left(zq_usuario_sesion(), 50); END IF;
    RETURN NEW;
END $$;

-- ---- Stored documents ----

-- A document header written by this session (the document itself: its key is no other's), and
-- a ledger entry posted by this transaction.
CREATE OR REPLACE FUNCTION zq_marca_grabado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT zq_es_escritorio() THEN RETURN NULL; END IF;
    IF TG_TABLE_NAME = 'mv_asientos' THEN
        PERFORM zq_marca_interna('L', zq_clave_marca(NEW.TC::text, btrim(coalesce(NEW.SUCURSAL::text, ''))
                                                                   || btrim(coalesce(NEW.NUMERO::text, ''))
                                                                   || btrim(coalesce(NEW.LETRA::text, ''))));
    ELSIF coalesce(NEW.IDCOMPLEMENTO, 0) = 0 THEN
        PERFORM zq_marca_interna('G', zq_clave_marca(NEW.TC::text, NEW.IDCOMPROBANTE::text));
    END IF;
    RETURN NULL;
END $$;

-- A supervisor's approval of an annulment (exception "04") taken by this transaction.
CREATE OR REPLACE FUNCTION zq_marca_consumo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM zq_marca_interna('A', zq_clave_marca(NEW.TC::text, NEW.IDCOMPROBANTE::text));
    RETURN NULL;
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

-- The annulment of the stored document p_tc p_idcomprobante, asked at the start of the
-- transaction that removes it: an administrator may; so may a transaction that took a
-- supervisor's approval of it, and the undo of a voucher the tax authority did not authorise
-- (saved by this very session, or one whose answer a query settles). What it may remove then
-- is noted for the rest of the transaction: its own rows and ledger entries, the counter
-- receipts that paid it with theirs, the entries it generated, and those generated from the
-- pending credit notes it settled. Refused, the transaction goes no further.
CREATE OR REPLACE FUNCTION zq_anula_comprobante(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    clave text := zq_clave_marca(p_tc, p_idcomprobante);
    permitido boolean;
    r record;
BEGIN
    IF NOT zq_hay_grupos() OR NOT zq_sujeto_a_derechos() THEN RETURN 1; END IF;
    permitido := zq_hay_marca('A', clave)
                 OR (NOT zq_documento_autorizado(v_tc, v_id)
                     AND (zq_hay_marca('G', clave, false)
                          OR EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS i WHERE i.TC = v_tc::bpchar AND i.IDCOMPROBANTE = v_id::bpchar)));
    IF NOT permitido THEN
        -- Nothing stored under the key: nothing to refuse.
        IF NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar) THEN RETURN 0; END IF;
        RAISE EXCEPTION 'El usuario % no puede anular el comprobante % %: lo anula un administrador, o con la autorización de un supervisor.',
            zq_usuario_sesion(), v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM zq_marca_interna('P', 'DOC|' || clave);
    PERFORM zq_marca_interna('P', 'ASIENTO|' || clave);
    PERFORM zq_marca_interna('P', 'ASIENTO|' || zq_clave_marca(zq_tipo_equivalente(v_tc), v_id));
    PERFORM zq_marca_interna('P', 'ORIGEN|' || clave);
    -- The receipts that paid it: those applying it, and those it applied (a refund).
    FOR r IN SELECT a.TC::text AS tipo, btrim(a.SUCURSAL::text) || btrim(a.NUMERO::text) || btrim(a.LETRA::text) AS numero
               FROM MV_APLICACION a
              WHERE a.TCO_ORIGEN = v_tc::bpchar AND btrim(a.SUCURSAL_ORIGEN::text) = substr(v_id, 1, 4)
                AND btrim(a.NUMERO_ORIGEN::text) = substr(v_id, 5, 8) AND btrim(a.LETRA_ORIGEN::text) = substr(v_id, 13, 1)
                AND upper(btrim(a.TC::text)) IN ('CBCT', 'CBFP')
             UNION
             SELECT a.TCO_ORIGEN::text, btrim(a.SUCURSAL_ORIGEN::text) || btrim(a.NUMERO_ORIGEN::text) || btrim(a.LETRA_ORIGEN::text)
               FROM MV_APLICACION a
              WHERE a.TC = v_tc::bpchar AND btrim(a.SUCURSAL::text) = substr(v_id, 1, 4)
                AND btrim(a.NUMERO::text) = substr(v_id, 5, 8) AND btrim(a.LETRA::text) = substr(v_id, 13, 1)
                AND upper(btrim(a.TCO_ORIGEN::text)) IN ('CBCT', 'CBFP') LOOP
        PERFORM zq_marca_interna('P', 'DOC|' || zq_clave_marca(r.tipo, r.numero));
        PERFORM zq_marca_interna('P', 'ASIENTO|' || zq_clave_marca(r.tipo, r.numero));
        PERFORM zq_marca_interna('P', 'ASIENTO|' || zq_clave_marca(zq_tipo_equivalente(r.tipo), r.numero));
    END LOOP;
    -- The pending supplier credit notes it settled: the entries generated from them.
    FOR r IN SELECT btrim(a.SUCURSAL_ORIGEN::text) || btrim(a.NUMERO_ORIGEN::text) || btrim(a.LETRA_ORIGEN::text) AS numero
               FROM MV_APLICACION a
              WHERE a.TC = v_tc::bpchar AND btrim(a.SUCURSAL::text) = substr(v_id, 1, 4)
                AND btrim(a.NUMERO::text) = substr(v_id, 5, 8) AND btrim(a.LETRA::text) = substr(v_id, 13, 1)
                AND upper(btrim(a.TCO_ORIGEN::text)) = 'NCPE' LOOP
        PERFORM zq_marca_interna('P', 'ORIGEN|' || zq_clave_marca('NCPE', r.numero));
    END LOOP;
    RETURN 1;
END $$;

-- A number that holds a letter is no stored document's: the key a save's lines go ahead under.
CREATE OR REPLACE FUNCTION zq_clave_provisional(p_idcomprobante text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$ SELECT substr(coalesce(p_idcomprobante, ''), 5, 8) !~ '^[0-9]{8}$' $$;

-- Checked when the transaction commits: a document's row that a desk login removed (or moved
-- to another key) went with an annulment this transaction was allowed, or the document was
-- written again under the same key in this transaction (a modification); a ledger row, as
-- well, when this transaction posted its entry again.
CREATE OR REPLACE FUNCTION zq_verifica_borrado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(OLD.TC::text, '')));
    v_id text;
    clave text;
BEGIN
    IF NOT zq_sujeto_a_derechos() THEN RETURN NULL; END IF;
    IF TG_TABLE_NAME = 'mv_asientos' THEN
        v_id := upper(btrim(coalesce(OLD.SUCURSAL::text, '')) || btrim(coalesce(OLD.NUMERO::text, '')) || btrim(coalesce(OLD.LETRA::text, '')));
        clave := zq_clave_marca(v_tc, v_id);
        IF zq_hay_marca('P', 'ASIENTO|' || clave)
           OR zq_hay_marca('P', 'ORIGEN|' || zq_clave_marca(OLD.TC_ORIGEN::text, OLD.CPTE_ORIGEN::text))
           OR (zq_hay_marca('L', clave)
               AND EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE a.TC = OLD.TC AND a.SUCURSAL = OLD.SUCURSAL AND a.NUMERO = OLD.NUMERO
                                                        AND a.LETRA = OLD.LETRA))
           OR (zq_hay_marca('G', clave)
               AND EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = OLD.TC AND c.IDCOMPROBANTE = v_id::bpchar)) THEN
            RETURN NULL;
        END IF;
        RAISE EXCEPTION 'El usuario % no puede borrar el asiento del comprobante % %: sólo la anulación del comprobante lo quita.',
            zq_usuario_sesion(), v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_id := upper(btrim(coalesce(OLD.IDCOMPROBANTE::text, '')));
    clave := zq_clave_marca(v_tc, v_id);
    IF zq_hay_marca('P', 'DOC|' || clave)
       OR (TG_OP = 'UPDATE' AND zq_clave_provisional(v_id))
       OR (zq_hay_marca('G', clave)
           AND EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = OLD.TC AND c.IDCOMPROBANTE = OLD.IDCOMPROBANTE)) THEN
        RETURN NULL;
    END IF;
    RAISE EXCEPTION 'El usuario % no puede borrar el comprobante % %: lo anula un administrador, o con la autorización de un supervisor.',
        zq_usuario_sesion(), v_tc, v_id
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- ---- Authorised documents ----

-- Once the tax authority authorised a document (its CAE stored), its header and article lines
-- keep every column but the ones the desk still writes later: the annulled, finished and
-- blocked marks and the advance's state on the header, the quantities still to invoice or
-- prepare on the lines. An administrator may still change them.
CREATE OR REPLACE FUNCTION zq_guarda_cerrado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    libres text[];
BEGIN
    IF NOT zq_sujeto_a_derechos() THEN RETURN NEW; END IF;
    IF TG_TABLE_NAME = 'v_mv_cpte' THEN
        libres := ARRAY['anulada', 'finalizada', 'fechafinalizacion', 'anticipo', 'bloqueada', 'impreso'];
    ELSE
        libres := ARRAY['cantidadafacturar', 'cantidadafacturarud', 'cantidadpreparada', 'cantidadpreparadaud', 'recepcion'];
    END IF;
    IF (to_jsonb(NEW) - libres) IS DISTINCT FROM (to_jsonb(OLD) - libres)
       AND zq_documento_autorizado(OLD.TC::text, OLD.IDCOMPROBANTE::text) THEN
        RAISE EXCEPTION 'El comprobante % % tiene CAE otorgado: sus importes, su cliente, sus fechas y sus números no se cambian.',
            btrim(OLD.TC::text), btrim(OLD.IDCOMPROBANTE::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

-- The guards of this file, put in place by zq_protege_tablas().
CREATE OR REPLACE FUNCTION zq_protege_derechos() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    t text;
    grupo text;
    funcion text;
BEGIN
    -- Audit rows: the session's user (before the closed-row guard reads it).
    DROP TRIGGER IF EXISTS zq_autor ON V_MV_CPTEACCIONES;
    CREATE TRIGGER zq_autor BEFORE INSERT OR UPDATE ON V_MV_CPTEACCIONES FOR EACH ROW EXECUTE FUNCTION zq_autor_auditoria();

    -- Stored documents: what this session wrote, the approvals its saves took, and every removal
    -- of a document's rows or ledger entries, checked at commit.
    DROP TRIGGER IF EXISTS zq_grabado ON V_MV_CPTE;
    CREATE TRIGGER zq_grabado AFTER INSERT ON V_MV_CPTE FOR EACH ROW EXECUTE FUNCTION zq_marca_grabado();
    DROP TRIGGER IF EXISTS zq_grabado ON MV_ASIENTOS;
    CREATE TRIGGER zq_grabado AFTER INSERT ON MV_ASIENTOS FOR EACH ROW EXECUTE FUNCTION zq_marca_grabado();
    DROP TRIGGER IF EXISTS zq_anulacion_autorizada ON MA_CLAVEPIN;
    CREATE TRIGGER zq_anulacion_autorizada AFTER UPDATE OF CONSUMIDA ON MA_CLAVEPIN FOR EACH ROW
        WHEN (NEW.CONSUMIDA = 1 AND coalesce(OLD.CONSUMIDA, 0) = 0 AND NEW.AUTORIZADO = 1 AND btrim(NEW.MOTIVO::text) = '04')
        EXECUTE FUNCTION zq_marca_consumo();
    FOREACH t IN ARRAY ARRAY['V_MV_CPTE', 'V_MV_CPTEINSUMOS', 'V_MV_CPTETAREAS', 'V_MV_CPTE_OBSERV', 'V_MV_STOCK'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS zq_borrado ON %I', lower(t));
        EXECUTE format('CREATE CONSTRAINT TRIGGER zq_borrado AFTER DELETE ON %I DEFERRABLE INITIALLY DEFERRED '
                       'FOR EACH ROW EXECUTE FUNCTION zq_verifica_borrado()', lower(t));
        EXECUTE format('DROP TRIGGER IF EXISTS zq_clave_cambiada ON %I', lower(t));
        EXECUTE format('CREATE CONSTRAINT TRIGGER zq_clave_cambiada AFTER UPDATE OF TC, IDCOMPROBANTE ON %I DEFERRABLE INITIALLY DEFERRED '
                       'FOR EACH ROW WHEN (OLD.TC IS DISTINCT FROM NEW.TC OR OLD.IDCOMPROBANTE IS DISTINCT FROM NEW.IDCOMPROBANTE) '
                       'EXECUTE FUNCTION zq_verifica_borrado()', lower(t));
    END LOOP;
    DROP TRIGGER IF EXISTS zq_borrado ON MV_ASIENTOS;
    CREATE CONSTRAINT TRIGGER zq_borrado AFTER DELETE ON MV_ASIENTOS DEFERRABLE INITIALLY DEFERRED
        FOR EACH ROW EXECUTE FUNCTION zq_verifica_borrado();

    -- An authorised document's header and lines.
    FOREACH t IN ARRAY ARRAY['V_MV_CPTE', 'V_MV_CPTEINSUMOS'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS zq_cerrado ON %I', lower(t));
        EXECUTE format('CREATE TRIGGER zq_cerrado BEFORE UPDATE ON %I FOR EACH ROW EXECUTE FUNCTION zq_guarda_cerrado()', lower(t));
    END LOOP;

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
