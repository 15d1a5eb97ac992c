-- The tax authority's authorisation of an electronic document as the server keeps it, on a
-- database with groups (the creation command calls zq_protege_electronica() through
-- zq_protege_tablas()). A held login (a clerk's; an administrator's is not held):
-- - marks a request (MV_CAE_INCIERTOS) only through zq_cae_marca, for an electronic voucher (an
--   invoice, debit or credit note of letter A, B, C or M) without CAE that this very session saved
--   (a supervisor's, any), with the voucher type its type and letter give and the point of sale and
--   number of its own key; the save writes it in its own transaction, as pending;
-- - holds a request only as ZQ_CAE_PEDIDOS says, a table no group reaches: the server process
--   and start of the session that marked it to send it (zq_cae_marca) or took it (zq_cae_toma),
--   until zq_cae_suelta or until that session ends; a mark another session holds is never
--   touched; a session takes the request of a mark nobody holds (a desk that was killed) to ask
--   the authority again;
-- - adds an authorisation row (V_MV_CPTE_ELECTRONICOS) only while it holds the document's request,
--   with the mark's voucher type, point of sale and number and a CAE of 14 digits no other
--   document holds, and never changes or removes one;
-- - removes the mark only through zq_cae_resuelve, while it holds the request: once the document
--   holds its CAE row, or as "not authorised", which the server writes to the document's audit
--   rows in the session user's name, and which only the session whose save made the mark, or a
--   supervisor, may do; only then may it undo the document, in the same transaction
--   (zq_anula_comprobante, zq_cae_deshace_propio): a request taken again never opens the undo;
-- - removes neither the header nor the lines of a marked document, nor gives them another key.
-- The server can't see the authority's answer: it guarantees that a code is stored only for a
-- voucher marked as sent by the session that holds its request, that no mark goes without its
-- CAE row or a record of who settled it, and that an undone voucher was settled so by its own
-- desk or a supervisor. Every function here may run again (the files from 05 on are run again
-- when the groups are given).

-- Who holds each request (the server process and its start: a process number alone comes back
-- for a later session) and the session whose save made the mark. Only the functions below write
-- it; no group has any right on it.
CREATE TABLE IF NOT EXISTS ZQ_CAE_PEDIDOS (
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    PID integer,
    INICIO timestamptz,
    GRABO_PID integer,
    GRABO_INICIO timestamptz,
    CONSTRAINT PK_ZQ_CAE_PEDIDOS PRIMARY KEY (TC, IDCOMPROBANTE)
);
-- The request was an advisory lock any login could take as well.
DROP FUNCTION IF EXISTS zq_cae_llave(text, text);

-- The number of a key's digits (point of sale, number); 0 when they are not digits, as the desk
-- reads them.
CREATE OR REPLACE FUNCTION zq_cae_numero(t text) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN btrim(coalesce(t, '')) COLLATE "C" ~ '^[0-9]{1,9}$' THEN btrim(t)::integer ELSE 0 END
$$;

-- This session as a holder: its server process and when it started. The owner sees every
-- session's start (the creation command gives it pg_read_all_stats); without it nothing is held.
CREATE OR REPLACE FUNCTION zq_cae_sesion(OUT pid integer, OUT inicio timestamptz)
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    pid := pg_backend_pid();
    SELECT a.backend_start INTO inicio FROM pg_stat_get_activity(pg_backend_pid()) a;
    IF inicio IS NULL THEN
        RAISE EXCEPTION 'El dueño de la base no ve el inicio de las sesiones: no se toma el pedido de CAE. Dé los grupos otra vez con crea-pg --existente.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;

-- Whether the session a holder names is still there: that process, started at that time (one
-- whose start can't be seen counts as there).
CREATE OR REPLACE FUNCTION zq_cae_vive(p_pid integer, p_inicio timestamptz) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT p_pid IS NOT NULL
       AND EXISTS (SELECT 1 FROM pg_stat_get_activity(p_pid) a WHERE a.pid = p_pid AND (a.backend_start IS NULL OR a.backend_start = p_inicio))
$$;

-- The holder row of a document's request (the key as the desk writes it).
CREATE OR REPLACE FUNCTION zq_cae_clave(p_tc text, p_idcomprobante text, OUT tc text, OUT id text)
    LANGUAGE sql IMMUTABLE AS $$
    SELECT upper(btrim(coalesce(p_tc, ''))), btrim(coalesce(p_idcomprobante, ''))
$$;

-- Whether this session holds the document's request.
CREATE OR REPLACE FUNCTION zq_cae_pedido_propio(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM ZQ_CAE_PEDIDOS p, zq_cae_clave(p_tc, p_idcomprobante) k, zq_cae_sesion() s
                    WHERE p.TC = k.tc AND p.IDCOMPROBANTE = k.id AND p.PID = s.pid AND p.INICIO = s.inicio)
$$;

-- Whether this session may settle the document's request as not authorised, and so undo it: it
-- holds the request, and its save made the mark, or it is a supervisor's.
CREATE OR REPLACE FUNCTION zq_cae_deshace_propio(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT zq_cae_pedido_propio(p_tc, p_idcomprobante)
       AND (zq_rol_en_grupo(session_user::text, 'supervisores')
            OR EXISTS (SELECT 1 FROM ZQ_CAE_PEDIDOS p, zq_cae_clave(p_tc, p_idcomprobante) k, zq_cae_sesion() s
                        WHERE p.TC = k.tc AND p.IDCOMPROBANTE = k.id AND p.GRABO_PID = s.pid AND p.GRABO_INICIO = s.inicio))
$$;

-- Whether another session, the desk that holds the document's request, is still there.
CREATE OR REPLACE FUNCTION zq_cae_en_curso(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM ZQ_CAE_PEDIDOS p, zq_cae_clave(p_tc, p_idcomprobante) k
                    WHERE p.TC = k.tc AND p.IDCOMPROBANTE = k.id AND p.PID <> pg_backend_pid() AND zq_cae_vive(p.PID, p.INICIO))
$$;

-- The request held by this session from now on; refused while another session holds it.
CREATE OR REPLACE FUNCTION zq_cae_sostiene(p_tc text, p_idcomprobante text) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    k record := zq_cae_clave(p_tc, p_idcomprobante);
    s record := zq_cae_sesion();
    r record;
BEGIN
    INSERT INTO ZQ_CAE_PEDIDOS (TC, IDCOMPROBANTE) VALUES (k.tc, k.id) ON CONFLICT (TC, IDCOMPROBANTE) DO NOTHING;
    -- Two sessions taking it at once: the second reads what the first wrote.
    SELECT p.PID, p.INICIO INTO r FROM ZQ_CAE_PEDIDOS p WHERE p.TC = k.tc AND p.IDCOMPROBANTE = k.id FOR UPDATE;
    IF r.PID IS DISTINCT FROM s.pid AND zq_cae_vive(r.PID, r.INICIO) THEN
        RAISE EXCEPTION 'El comprobante % % espera la respuesta de AFIP en otro puesto.', k.tc, k.id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    UPDATE ZQ_CAE_PEDIDOS SET PID = s.pid, INICIO = s.inicio WHERE TC = k.tc AND IDCOMPROBANTE = k.id;
END $$;

-- The desk's answer came (or it stopped waiting): this session's hold on the request is let go.
CREATE OR REPLACE FUNCTION zq_cae_suelta(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    k record := zq_cae_clave(p_tc, p_idcomprobante);
BEGIN
    IF NOT zq_cae_pedido_propio(k.tc, k.id) THEN RETURN false; END IF;
    UPDATE ZQ_CAE_PEDIDOS SET PID = NULL, INICIO = NULL WHERE TC = k.tc AND IDCOMPROBANTE = k.id;
    RETURN true;
END $$;

-- The tax authority's voucher type of an electronic document by its type and letter; 0 for a
-- document that is no electronic voucher.
CREATE OR REPLACE FUNCTION zq_cae_tipo(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce((ARRAY[1, 2, 3, 6, 7, 8, 11, 12, 13, 51, 52, 53])[
               array_position(ARRAY['FCA', 'NDA', 'NCA', 'FCB', 'NDB', 'NCB', 'FCC', 'NDC', 'NCC', 'FCM', 'NDM', 'NCM'],
                              upper(btrim(coalesce(p_tc, ''))) || upper(substr(btrim(coalesce(p_idcomprobante, '')), 13, 1)))], 0)
$$;

-- The mark of a voucher just saved, of a request about to be sent (`p_enviando`: this session
-- holds the request until zq_cae_suelta) or of an answer that could not be trusted: for an
-- electronic voucher without CAE, with the voucher type its type and letter give (or its
-- credit-invoice code). A new mark, of a voucher this very session saved (its save's session is
-- kept); an existing one, while no other session holds its request (nothing of it changes
-- otherwise). Rows written.
CREATE OR REPLACE FUNCTION zq_cae_marca(p_tc text, p_idcomprobante text, p_tipo integer, p_motivo text,
                                        p_enviando integer DEFAULT 0) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := btrim(coalesce(p_tc, ''));
    v_id text := btrim(coalesce(p_idcomprobante, ''));
    tipo integer := zq_cae_tipo(v_tc, v_id);
    existe boolean;
    k record;
    s record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar) THEN
        RAISE EXCEPTION 'No se encuentra el comprobante % % para marcar su pedido de CAE.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF tipo = 0 OR coalesce(p_tipo, 0) NOT IN (tipo, tipo + 200) THEN
        RAISE EXCEPTION 'El comprobante % % no es un comprobante electrónico de tipo %: no se pide su CAE.', v_tc, v_id, coalesce(p_tipo, 0)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF zq_documento_autorizado(v_tc, v_id) THEN
        RAISE EXCEPTION 'El comprobante % % ya tiene CAE otorgado: no se marca como pendiente de AFIP.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    existe := EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS m WHERE m.TC = v_tc::bpchar AND m.IDCOMPROBANTE = v_id::bpchar);
    -- A voucher another session saved is marked by a supervisor (a desk's journal from before the
    -- mark, after a crash): the server can't tell a desk's request from any other.
    IF zq_hay_grupos() AND zq_sujeto_a_derechos() AND NOT existe AND NOT zq_hay_marca('G', zq_clave_marca(v_tc, v_id), false)
       AND NOT zq_rol_en_grupo(session_user::text, 'supervisores') THEN
        RAISE EXCEPTION 'El comprobante % % no lo grabó este puesto: su pedido de CAE lo hace el puesto que lo grabó, o un supervisor.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- A request another session holds is that session's: nothing of its mark changes here.
    IF zq_cae_en_curso(v_tc, v_id) THEN
        RAISE EXCEPTION 'El comprobante % % espera la respuesta de AFIP en otro puesto.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO MV_CAE_INCIERTOS (TC, IDCOMPROBANTE, TIPO_CPTE, PUNTO_VTA, NUMERO, MOTIVO)
    VALUES (v_tc, v_id, p_tipo, zq_cae_numero(left(v_id, 4)), zq_cae_numero(substr(v_id, 5, 8)), left(coalesce(p_motivo, ''), 250))
    ON CONFLICT (TC, IDCOMPROBANTE) DO UPDATE SET TIPO_CPTE = EXCLUDED.TIPO_CPTE, MOTIVO = EXCLUDED.MOTIVO;
    IF NOT existe THEN
        -- A new mark starts its holder row afresh (one an administrator's removal left behind goes).
        k := zq_cae_clave(v_tc, v_id);
        DELETE FROM ZQ_CAE_PEDIDOS WHERE TC = k.tc AND IDCOMPROBANTE = k.id;
        IF zq_hay_grupos() AND zq_sujeto_a_derechos() AND zq_hay_marca('G', zq_clave_marca(v_tc, v_id), false) THEN
            s := zq_cae_sesion();
            INSERT INTO ZQ_CAE_PEDIDOS (TC, IDCOMPROBANTE, GRABO_PID, GRABO_INICIO) VALUES (k.tc, k.id, s.pid, s.inicio);
        END IF;
    END IF;
    IF p_enviando = 1 THEN PERFORM zq_cae_sostiene(v_tc, v_id); END IF;
    RETURN 1;
END $$;

-- The request of a mark nobody holds (the desk that sent it was killed), taken by this session to
-- ask the authority again and store its answer (never to undo the voucher on its own); refused
-- while another session holds it. 1 when taken.
CREATE OR REPLACE FUNCTION zq_cae_toma(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := btrim(coalesce(p_tc, ''));
    v_id text := btrim(coalesce(p_idcomprobante, ''));
BEGIN
    IF NOT EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS m WHERE m.TC = v_tc::bpchar AND m.IDCOMPROBANTE = v_id::bpchar) THEN RETURN 0; END IF;
    PERFORM zq_cae_sostiene(v_tc, v_id);
    RETURN 1;
END $$;

-- The mark settled by the session that holds its request: the document holds its CAE row, or it
-- was not authorised (`p_motivo` says why), which the document's audit rows keep and which only
-- the session whose save made the mark, or a supervisor, settles. Rows removed.
CREATE OR REPLACE FUNCTION zq_cae_resuelve(p_tc text, p_idcomprobante text, p_motivo text DEFAULT '') RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := btrim(coalesce(p_tc, ''));
    v_id text := btrim(coalesce(p_idcomprobante, ''));
    autorizado boolean := zq_documento_autorizado(v_tc, v_id);
    k record := zq_cae_clave(v_tc, v_id);
    n integer;
BEGIN
    IF zq_hay_grupos() AND zq_sujeto_a_derechos()
       AND EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS m WHERE m.TC = v_tc::bpchar AND m.IDCOMPROBANTE = v_id::bpchar) THEN
        IF NOT zq_cae_pedido_propio(v_tc, v_id) THEN
            RAISE EXCEPTION 'El pedido de CAE del comprobante % % lo resuelve el puesto que lo tiene: no se resuelve desde aquí.', v_tc, v_id
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF NOT autorizado AND NOT zq_cae_deshace_propio(v_tc, v_id) THEN
            RAISE EXCEPTION 'El comprobante % % no tiene CAE: su pedido lo da por no autorizado el puesto que lo grabó, o un supervisor.', v_tc, v_id
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    DELETE FROM ZQ_CAE_PEDIDOS WHERE TC = k.tc AND IDCOMPROBANTE = k.id;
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

-- What a held login writes itself (the trigger's WHEN holds it; the functions above run as the
-- owner): no mark, and no change of an authorisation row.
CREATE OR REPLACE FUNCTION zq_guarda_marca_cae() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF TG_TABLE_NAME = 'v_mv_cpte_electronicos' THEN
        RAISE EXCEPTION 'La autorización de AFIP del comprobante % % no se cambia.', btrim(OLD.TC::text), btrim(OLD.IDCOMPROBANTE::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'INSERT' THEN
        RAISE EXCEPTION 'El comprobante % % se marca como enviado a AFIP sólo al pedir su CAE.',
            btrim(NEW.TC::text), btrim(NEW.IDCOMPROBANTE::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RAISE EXCEPTION 'La autorización sin confirmar del comprobante % % se quita sólo cuando una consulta a AFIP la resuelve.',
        btrim(OLD.TC::text), btrim(OLD.IDCOMPROBANTE::text)
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- An authorisation row a held login adds: of the voucher whose request this session holds, as
-- its mark says it was sent, with a CAE of its own.
CREATE OR REPLACE FUNCTION zq_guarda_fila_cae() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    m record;
    v_cae text;
BEGIN
    SELECT TIPO_CPTE, PUNTO_VTA, NUMERO INTO m FROM MV_CAE_INCIERTOS WHERE TC = NEW.TC AND IDCOMPROBANTE = NEW.IDCOMPROBANTE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El comprobante % % no fue enviado a AFIP: no se guarda un CAE para él.',
            btrim(NEW.TC::text), btrim(NEW.IDCOMPROBANTE::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT zq_cae_pedido_propio(NEW.TC::text, NEW.IDCOMPROBANTE::text) THEN
        RAISE EXCEPTION 'El pedido de CAE del comprobante % % no es de este puesto: no se guarda su CAE desde aquí.',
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
    RETURN NEW;
END $$;

-- A marked document's header and lines stay, under their key, until the mark is settled.
CREATE OR REPLACE FUNCTION zq_guarda_enviado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS m WHERE m.TC = OLD.TC AND m.IDCOMPROBANTE = OLD.IDCOMPROBANTE) THEN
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
    sujeto text := zq_cuando_sujeto();
    f text;
BEGIN
    DROP FUNCTION IF EXISTS zq_escribe_cajero();
    DROP TRIGGER IF EXISTS zq_guarda_electronica ON MV_CAE_INCIERTOS;
    EXECUTE format('CREATE TRIGGER zq_guarda_electronica BEFORE INSERT OR UPDATE OR DELETE ON MV_CAE_INCIERTOS FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_marca_cae()', sujeto);
    DROP TRIGGER IF EXISTS zq_guarda_electronica ON V_MV_CPTE_ELECTRONICOS;
    EXECUTE format('CREATE TRIGGER zq_guarda_electronica BEFORE INSERT ON V_MV_CPTE_ELECTRONICOS FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_fila_cae()', sujeto);
    DROP TRIGGER IF EXISTS zq_guarda_electronica_cambio ON V_MV_CPTE_ELECTRONICOS;
    EXECUTE format('CREATE TRIGGER zq_guarda_electronica_cambio BEFORE UPDATE OR DELETE ON V_MV_CPTE_ELECTRONICOS FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_marca_cae()', sujeto);
    DROP TRIGGER IF EXISTS zq_guarda_electronica ON V_MV_CPTE;
    EXECUTE format('CREATE TRIGGER zq_guarda_electronica BEFORE DELETE OR UPDATE OF TC, IDCOMPROBANTE ON V_MV_CPTE FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_enviado()', sujeto);
    DROP TRIGGER IF EXISTS zq_guarda_electronica ON V_MV_CPTEINSUMOS;
    EXECUTE format('CREATE TRIGGER zq_guarda_electronica BEFORE DELETE OR UPDATE OF TC, IDCOMPROBANTE ON V_MV_CPTEINSUMOS FOR EACH ROW '
                   'WHEN (%s AND NOT zq_provisional_propia(OLD.IDCOMPROBANTE::text)) EXECUTE FUNCTION zq_guarda_enviado()', sujeto);

    -- The road's functions: the clerks' group calls them, nobody else.
    FOREACH f IN ARRAY ARRAY['zq_cae_marca(text, text, integer, text, integer)', 'zq_cae_resuelve(text, text, text)',
                             'zq_cae_en_curso(text, text)', 'zq_cae_suelta(text, text)', 'zq_cae_toma(text, text)'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %I', f, cajeros);
    END LOOP;
END $$;
