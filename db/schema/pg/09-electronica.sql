-- The tax authority's authorisation of an electronic document as the server keeps it, on a
-- database with groups (the creation command calls zq_protege_electronica() through
-- zq_protege_tablas()). A clerk's login (an administrator's is not held to it):
-- - writes the mark of a request (MV_CAE_INCIERTOS) only through zq_cae_marca, for a stored
--   document that has no CAE, with the point of sale and number of the document's own key, and
--   removes it only through zq_cae_resuelve: once the document holds its CAE row, or as "not
--   authorised", which the server writes to the document's audit rows in the session user's
--   name and refuses while the desk that sent the request still waits for its answer (that
--   desk's session holds the request's lock until then; a killed desk's ends with it);
-- - adds an authorisation row (V_MV_CPTE_ELECTRONICOS) only for a document with a mark, with the
--   mark's voucher type, point of sale and number and a CAE of 14 digits no other document
--   holds, and never changes one;
-- - removes neither the header nor the lines of a marked document, nor gives them another key.
-- The server can't see the authority's answer: it guarantees that a code is stored only for a
-- document marked as sent, and that no mark goes without its CAE row or a record of who said
-- it was not authorised. Every function here may run again (the files from 05 on are run again
-- when the groups are given).

-- The request's lock: a class of our own and the document's key.
CREATE OR REPLACE FUNCTION zq_cae_llave(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$
    SELECT hashtext(upper(btrim(coalesce(p_tc, ''))) || '|' || btrim(coalesce(p_idcomprobante, '')))
$$;

-- The number of a key's digits (point of sale, number); 0 when they are not digits, as the desk
-- reads them.
CREATE OR REPLACE FUNCTION zq_cae_numero(t text) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN btrim(coalesce(t, '')) COLLATE "C" ~ '^[0-9]{1,9}$' THEN btrim(t)::integer ELSE 0 END
$$;

-- Whether another session, the desk that sent the document's request, still waits for its answer.
CREATE OR REPLACE FUNCTION zq_cae_en_curso(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql AS $$
BEGIN
    IF pg_try_advisory_lock(1807, zq_cae_llave(p_tc, p_idcomprobante)) THEN
        PERFORM pg_advisory_unlock(1807, zq_cae_llave(p_tc, p_idcomprobante));
        RETURN false;
    END IF;
    RETURN true;
END $$;

-- The desk's answer came (or it stopped waiting): the request's lock is let go.
CREATE OR REPLACE FUNCTION zq_cae_suelta(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql AS $$
BEGIN
    RETURN pg_advisory_unlock(1807, zq_cae_llave(p_tc, p_idcomprobante));
END $$;

-- The mark of a request about to be sent (`p_enviando`: this session takes the request's lock
-- until zq_cae_suelta) or of an answer that could not be trusted. Rows written.
CREATE OR REPLACE FUNCTION zq_cae_marca(p_tc text, p_idcomprobante text, p_tipo integer, p_motivo text,
                                        p_enviando integer DEFAULT 0) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := btrim(coalesce(p_tc, ''));
    v_id text := btrim(coalesce(p_idcomprobante, ''));
BEGIN
    IF NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar) THEN
        RAISE EXCEPTION 'No se encuentra el comprobante % % para marcar su pedido de CAE.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF zq_documento_autorizado(v_tc, v_id) THEN
        RAISE EXCEPTION 'El comprobante % % ya tiene CAE otorgado: no se marca como pendiente de AFIP.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO MV_CAE_INCIERTOS (TC, IDCOMPROBANTE, TIPO_CPTE, PUNTO_VTA, NUMERO, MOTIVO)
    VALUES (v_tc, v_id, coalesce(p_tipo, 0), zq_cae_numero(left(v_id, 4)), zq_cae_numero(substr(v_id, 5, 8)), left(coalesce(p_motivo, ''), 250))
    ON CONFLICT (TC, IDCOMPROBANTE) DO UPDATE SET TIPO_CPTE = EXCLUDED.TIPO_CPTE, MOTIVO = EXCLUDED.MOTIVO;
    -- Last: a refusal here takes the mark back with it.
    IF p_enviando = 1 AND NOT pg_try_advisory_lock(1807, zq_cae_llave(v_tc, v_id)) THEN
        RAISE EXCEPTION 'El comprobante % % espera la respuesta de AFIP en otro puesto.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN 1;
END $$;

-- The mark settled: the document holds its CAE row, or it was not authorised (`p_motivo` says
-- why), which the document's audit rows keep. Rows removed.
CREATE OR REPLACE FUNCTION zq_cae_resuelve(p_tc text, p_idcomprobante text, p_motivo text DEFAULT '') RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := btrim(coalesce(p_tc, ''));
    v_id text := btrim(coalesce(p_idcomprobante, ''));
    autorizado boolean := zq_documento_autorizado(v_tc, v_id);
    n integer;
BEGIN
    IF NOT autorizado AND zq_cae_en_curso(v_tc, v_id) THEN
        RAISE EXCEPTION 'El comprobante % % espera la respuesta de AFIP en otro puesto: no se resuelve desde aquí.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    DELETE FROM MV_CAE_INCIERTOS WHERE TC = v_tc::bpchar AND IDCOMPROBANTE = v_id::bpchar;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n > 0 AND NOT autorizado THEN
        INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER,
                                       PROCESO, PROCESOLOTE, CUENTA)
        VALUES (left(v_tc, 4), left(v_id, 30), 0, 'B', to_char(localtimestamp, 'DD/MM/YYYY HH24:MI:SS'), left(zq_usuario_sesion(), 50),
                left(coalesce(inet_client_addr()::text, ''), 50),
                left('Pedido de CAE resuelto sin autorización: ' || coalesce(p_motivo, ''), 255), 'zq_cae_resuelve', '', '');
    END IF;
    RETURN n;
END $$;

-- A statement a clerk's login runs itself: an administrator's is not held, nor one of the
-- functions above, which run as the owner.
CREATE OR REPLACE FUNCTION zq_escribe_cajero() RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT zq_rol_en_grupo(current_user::text, 'cajeros') AND NOT zq_rol_en_grupo(current_user::text, 'administradores')
$$;

CREATE OR REPLACE FUNCTION zq_guarda_marca_cae() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF zq_escribe_cajero() THEN
        IF TG_OP = 'INSERT' THEN
            RAISE EXCEPTION 'El comprobante % % se marca como enviado a AFIP sólo al pedir su CAE.',
                btrim(NEW.TC::text), btrim(NEW.IDCOMPROBANTE::text)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        RAISE EXCEPTION 'La autorización sin confirmar del comprobante % % se quita sólo cuando una consulta a AFIP la resuelve.',
            btrim(OLD.TC::text), btrim(OLD.IDCOMPROBANTE::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE FUNCTION zq_guarda_fila_cae() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    m record;
    v_cae text;
BEGIN
    IF zq_escribe_cajero() THEN
        IF TG_OP = 'UPDATE' THEN
            RAISE EXCEPTION 'La autorización de AFIP del comprobante % % no se cambia.', btrim(OLD.TC::text), btrim(OLD.IDCOMPROBANTE::text)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        SELECT TIPO_CPTE, PUNTO_VTA, NUMERO INTO m FROM MV_CAE_INCIERTOS WHERE TC = NEW.TC AND IDCOMPROBANTE = NEW.IDCOMPROBANTE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El comprobante % % no fue enviado a AFIP: no se guarda un CAE para él.',
                btrim(NEW.TC::text), btrim(NEW.IDCOMPROBANTE::text)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF m.TIPO_CPTE IS DISTINCT FROM NEW.TIPO_CPTE OR m.PUNTO_VTA IS DISTINCT FROM NEW.PUNTO_VTA
           OR m.NUMERO <> zq_cae_numero(NEW.CPTE_DESDE::text) OR m.NUMERO <> zq_cae_numero(NEW.CPTE_HASTA::text) THEN
            RAISE EXCEPTION 'La autorización no es la del comprobante % % que se envió a AFIP.',
                btrim(NEW.TC::text), btrim(NEW.IDCOMPROBANTE::text)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        v_cae := btrim(coalesce(NEW.CAE::text, ''));
        IF NOT (v_cae COLLATE "C" ~ '^[0-9]{14}$')
           OR EXISTS (SELECT 1 FROM V_MV_CPTE_ELECTRONICOS e
                       WHERE e.CAE = NEW.CAE AND NOT (e.TC = NEW.TC AND e.IDCOMPROBANTE = NEW.IDCOMPROBANTE)) THEN
            RAISE EXCEPTION 'El CAE "%" no es válido para el comprobante % %.', v_cae, btrim(NEW.TC::text), btrim(NEW.IDCOMPROBANTE::text)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    RETURN NEW;
END $$;

-- A marked document's header and lines stay, under their key, until the mark is settled.
CREATE OR REPLACE FUNCTION zq_guarda_enviado() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF zq_escribe_cajero()
       AND (TG_OP = 'DELETE' OR NEW.TC IS DISTINCT FROM OLD.TC OR NEW.IDCOMPROBANTE IS DISTINCT FROM OLD.IDCOMPROBANTE)
       AND EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS m WHERE m.TC = OLD.TC AND m.IDCOMPROBANTE = OLD.IDCOMPROBANTE) THEN
        RAISE EXCEPTION 'El comprobante % % tiene su autorización de AFIP sin confirmar: no se borra hasta que una consulta al servicio la resuelva.',
            btrim(OLD.TC::text), btrim(OLD.IDCOMPROBANTE::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE FUNCTION zq_protege_electronica() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    cajeros text := zq_nombre_grupo('cajeros');
    f text;
BEGIN
    DROP TRIGGER IF EXISTS zq_guarda_electronica ON MV_CAE_INCIERTOS;
    CREATE TRIGGER zq_guarda_electronica BEFORE INSERT OR UPDATE OR DELETE ON MV_CAE_INCIERTOS
        FOR EACH ROW EXECUTE FUNCTION zq_guarda_marca_cae();
    DROP TRIGGER IF EXISTS zq_guarda_electronica ON V_MV_CPTE_ELECTRONICOS;
    CREATE TRIGGER zq_guarda_electronica BEFORE INSERT OR UPDATE ON V_MV_CPTE_ELECTRONICOS
        FOR EACH ROW EXECUTE FUNCTION zq_guarda_fila_cae();
    DROP TRIGGER IF EXISTS zq_guarda_electronica ON V_MV_CPTE;
    CREATE TRIGGER zq_guarda_electronica BEFORE DELETE OR UPDATE OF TC, IDCOMPROBANTE ON V_MV_CPTE
        FOR EACH ROW EXECUTE FUNCTION zq_guarda_enviado();
    DROP TRIGGER IF EXISTS zq_guarda_electronica ON V_MV_CPTEINSUMOS;
    CREATE TRIGGER zq_guarda_electronica BEFORE DELETE OR UPDATE OF TC, IDCOMPROBANTE ON V_MV_CPTEINSUMOS
        FOR EACH ROW EXECUTE FUNCTION zq_guarda_enviado();

    -- The road's functions: the clerks' group calls them, nobody else.
    FOREACH f IN ARRAY ARRAY['zq_cae_marca(text, text, integer, text, integer)', 'zq_cae_resuelve(text, text, text)',
                             'zq_cae_en_curso(text, text)', 'zq_cae_suelta(text, text)'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %I', f, cajeros);
    END LOOP;
END $$;
