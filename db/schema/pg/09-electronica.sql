-- The tax authority's authorisation of an electronic document as the server keeps it, on a
-- database with groups (the creation command calls zq_protege_electronica() through
-- zq_protege_tablas()). A held login (a clerk's or a supervisor's; an administrator's is not
-- held) writes none of the road's rows itself:
-- - a request is marked (MV_CAE_INCIERTOS) only through zq_cae_marca: a new mark for an electronic
--   voucher (an invoice, debit or credit note of letter A, B, C or M) without CAE, not annulled,
--   that this session's last save stored (a supervisor's, any), with the voucher type its type
--   and letter give and the point of sale and number of its own key; the save writes it, as saved
--   and not sent, right after its document. An existing mark's reason and state change only for
--   the session that holds its request, a mark once sent is never "not sent" again, and the
--   request of an annulled voucher never leaves; a marked voucher is not annulled (07-anulacion.sql);
-- - a request is held only as ZQ_CAE_PEDIDOS says, a table no group reaches: the server process
--   and start of the session that marked it to send it or took it (zq_cae_toma), until
--   zq_cae_suelta or until that session ends; a mark another session holds is never touched; a
--   session takes the request of a mark nobody holds (a desk that was killed) to send it, when it
--   was never sent, or to ask the authority about it;
-- - the CAE is stored only through zq_cae_guarda, by the session that holds the request: the
--   authorisation row (V_MV_CPTE_ELECTRONICOS) with the mark's voucher type, point of sale and
--   number and a CAE of 14 digits no other document holds, its copy on the document's ledger
--   rows, the mark settled; every stored CAE leaves an audit row naming the login that stored it
--   and how it held the request (the server can't tell the authority's answer from a made-up
--   one: the record is the trail). No group changes or removes an authorisation row but an
--   administrator's, who also adds them on his own road;
-- - a mark is settled as not authorised only through zq_cae_resuelve, by the holder, when it is
--   the session's last save (the undo right after the save), a supervisor's, or in a transaction
--   that took a supervisor's approval of the voucher's annulment; the server writes it to the
--   document's audit rows in the session user's name, and only then, in the same transaction,
--   does the annulment road take the undo (zq_anula_comprobante asks zq_cae_deshace_propio);
-- - a marked document's header and lines are neither removed nor moved to another key while the
--   mark stands, by whatever road the session's rows reach the tables.
-- Every function here may run again (the files from 05 on are run again when the groups are given).

-- Who holds each request (the server process and its start: a process number alone comes back
-- for a later session), the session whose save made the mark, and whether the request was ever
-- sent (false only for the mark the save wrote, until its request leaves). Only the functions
-- below write it; no group has any right on it.
CREATE TABLE IF NOT EXISTS ZQ_CAE_PEDIDOS (
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    PID integer,
    INICIO timestamptz,
    GRABO_PID integer,
    GRABO_INICIO timestamptz,
    ENVIADO boolean NOT NULL DEFAULT true,
    CONSTRAINT PK_ZQ_CAE_PEDIDOS PRIMARY KEY (TC, IDCOMPROBANTE)
);
ALTER TABLE ZQ_CAE_PEDIDOS ADD COLUMN IF NOT EXISTS ENVIADO boolean NOT NULL DEFAULT true;

-- The vouchers a transaction settled as not authorised (zq_cae_resuelve), for the annulment of
-- the same transaction that undoes them: a row counts only in its own transaction.
CREATE UNLOGGED TABLE IF NOT EXISTS ZQ_CAE_DESHECHOS (
    XACT xid8 NOT NULL,
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    CONSTRAINT PK_ZQ_CAE_DESHECHOS PRIMARY KEY (XACT, TC, IDCOMPROBANTE)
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
    SELECT s.pid, s.inicio INTO pid, inicio FROM zq_sesion_actual() s;
    IF inicio IS NULL THEN
        RAISE EXCEPTION 'El dueño de la base no ve el inicio de las sesiones: no se toma el pedido de CAE. Dé los grupos otra vez con crea-pg --existente.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;

-- Whether the session a holder names is still there: that process, started at that time (one
-- whose start can't be seen counts as there).
CREATE OR REPLACE FUNCTION zq_cae_vive(p_pid integer, p_inicio timestamptz) RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT zq_sesion_viva(p_pid, p_inicio) $$;

-- The holder row of a document's request (the key as the desk writes it).
CREATE OR REPLACE FUNCTION zq_cae_clave(p_tc text, p_idcomprobante text, OUT tc text, OUT id text)
    LANGUAGE sql IMMUTABLE AS $$
    SELECT upper(btrim(coalesce(p_tc, ''))), upper(btrim(coalesce(p_idcomprobante, '')))
$$;

-- A key the road takes: written as the desk writes an electronic voucher's (a type of capital
-- letters; four digits of point of sale, eight of number and a letter), nothing else. The
-- tables' own comparison takes another case, a fullwidth digit or an invisible mark for the same
-- key, while the holders' rows are found by the text itself: any other form would hold the same
-- voucher twice.
CREATE OR REPLACE FUNCTION zq_cae_clave_valida(p_tc text, p_idcomprobante text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF NOT (upper(btrim(coalesce(p_tc, ''))) COLLATE "C" ~ '^[A-Z]{1,4}$')
       OR NOT (upper(btrim(coalesce(p_idcomprobante, ''))) COLLATE "C" ~ '^[0-9]{12}[A-Z]$') THEN
        RAISE EXCEPTION 'La clave "%" "%" no es la de un comprobante electrónico: no se toma su pedido de CAE.',
            coalesce(p_tc, ''), coalesce(p_idcomprobante, '')
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;

-- Whether this session holds the document's request.
CREATE OR REPLACE FUNCTION zq_cae_pedido_propio(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM ZQ_CAE_PEDIDOS p, zq_cae_clave(p_tc, p_idcomprobante) k, zq_cae_sesion() s
                    WHERE p.TC = k.tc AND p.IDCOMPROBANTE = k.id AND p.PID = s.pid AND p.INICIO = s.inicio)
$$;

-- Whether this session, holding the document's request, may settle it as not authorised (and so
-- undo the voucher) with no supervisor's approval: it is a supervisor's session, or its save made
-- the mark and the voucher is still its last save, whose undo it has not taken yet. Any other desk
-- undoes it with the approval of its annulment (zq_cae_resuelve reads it).
CREATE OR REPLACE FUNCTION zq_cae_deshace_sin_aprobacion(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT zq_cae_pedido_propio(p_tc, p_idcomprobante)
       AND (zq_rol_en_grupo(session_user::text, 'supervisores')
            OR (zq_ultima_grabacion_propia(p_tc, p_idcomprobante)
                AND EXISTS (SELECT 1 FROM ZQ_CAE_PEDIDOS p, zq_cae_clave(p_tc, p_idcomprobante) k, zq_cae_sesion() s
                             WHERE p.TC = k.tc AND p.IDCOMPROBANTE = k.id AND p.GRABO_PID = s.pid AND p.GRABO_INICIO = s.inicio)))
$$;

-- Whether this transaction may remove the voucher as one the authority did not authorise: it
-- settled the voucher's mark so, through zq_cae_resuelve, which checked the holder and its right.
-- The annulment road asks it (zq_anula_comprobante) once its statements ran.
CREATE OR REPLACE FUNCTION zq_cae_deshace_propio(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM ZQ_CAE_DESHECHOS d, zq_cae_clave(p_tc, p_idcomprobante) k
                    WHERE d.XACT = pg_current_xact_id_if_assigned() AND d.TC = k.tc AND d.IDCOMPROBANTE = k.id)
       AND NOT EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS m
                        WHERE m.TC = btrim(coalesce(p_tc, ''))::bpchar AND m.IDCOMPROBANTE = btrim(coalesce(p_idcomprobante, ''))::bpchar)
       AND NOT zq_documento_autorizado(btrim(coalesce(p_tc, '')), btrim(coalesce(p_idcomprobante, '')));
END $$;

-- Whether another session, the desk that holds the document's request, is still there.
CREATE OR REPLACE FUNCTION zq_cae_en_curso(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM ZQ_CAE_PEDIDOS p, zq_cae_clave(p_tc, p_idcomprobante) k
                    WHERE p.TC = k.tc AND p.IDCOMPROBANTE = k.id AND p.PID <> pg_backend_pid() AND zq_cae_vive(p.PID, p.INICIO))
$$;

-- Whether the document's mark is the one its save wrote and its request never left: the desk
-- that takes it sends the request (it can't have reached the authority) instead of asking about it.
CREATE OR REPLACE FUNCTION zq_cae_sin_enviar(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM ZQ_CAE_PEDIDOS p, zq_cae_clave(p_tc, p_idcomprobante) k
                    WHERE p.TC = k.tc AND p.IDCOMPROBANTE = k.id AND NOT p.ENVIADO)
       AND EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS m
                    WHERE m.TC = btrim(coalesce(p_tc, ''))::bpchar AND m.IDCOMPROBANTE = btrim(coalesce(p_idcomprobante, ''))::bpchar);
END $$;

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
    PERFORM zq_cae_clave_valida(p_tc, p_idcomprobante);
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

-- The mark of a voucher and of the state of its request, `p_enviando` saying which:
--   2 saved, its request not sent yet (the save writes it for its own document, right after it;
--     this session holds the request until zq_cae_suelta);
--   1 about to send the request (this session holds it until zq_cae_suelta): sent from now on;
--   0 an answer that could not be trusted, or none: it may have been sent.
-- A new mark is of an electronic voucher without CAE this session's last save stored (a
-- supervisor's, any), with the voucher type its type and letter give (or its credit-invoice
-- code). An existing mark changes only for the session that holds its request (a request nobody
-- holds is taken by 1), and one sent is never marked as not sent. Rows written.
CREATE OR REPLACE FUNCTION zq_cae_marca(p_tc text, p_idcomprobante text, p_tipo integer, p_motivo text,
                                        p_enviando integer DEFAULT 0) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    tipo integer := zq_cae_tipo(v_tc, v_id);
    sujeto boolean := zq_hay_grupos() AND zq_sujeto_a_derechos();
    propia boolean := zq_ultima_grabacion_propia(v_tc, v_id);
    existe boolean;
    k record := zq_cae_clave(v_tc, v_id);
    s record;
BEGIN
    PERFORM zq_cae_clave_valida(p_tc, p_idcomprobante);
    IF coalesce(p_enviando, -1) NOT IN (0, 1, 2) THEN
        RAISE EXCEPTION 'El estado % del pedido de CAE no es ninguno de los del servicio.', coalesce(p_enviando::text, 'vacío')
            USING ERRCODE = 'insufficient_privilege';
    END IF;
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
    -- An annulled voucher is no sale to authorise: no request of it starts or leaves. An answer
    -- already on its way (a mark another road annulled under) is still written down.
    IF (NOT existe OR p_enviando = 1)
       AND EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar
                                               AND coalesce(c.IDCOMPLEMENTO, 0) = 0 AND coalesce(c.ANULADA, 0) <> 0) THEN
        RAISE EXCEPTION 'El comprobante % % está anulado: no se pide su CAE.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT existe THEN
        -- A voucher another session saved is marked by a supervisor (a desk's journal from before the
        -- mark, after a crash), never as not sent: the server can't tell a desk's request from any other.
        IF sujeto AND NOT propia AND (p_enviando = 2 OR NOT zq_rol_en_grupo(session_user::text, 'supervisores')) THEN
            RAISE EXCEPTION 'El comprobante % % no lo grabó este puesto: su pedido de CAE lo hace el puesto que lo grabó, o un supervisor.', v_tc, v_id
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    ELSE
        -- A request another session holds is that session's: nothing of its mark changes here.
        IF zq_cae_en_curso(v_tc, v_id) THEN
            RAISE EXCEPTION 'El comprobante % % espera la respuesta de AFIP en otro puesto.', v_tc, v_id
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        -- Its reason is written by the session that holds it; one that sends it takes it first.
        IF sujeto AND p_enviando <> 1 AND NOT zq_cae_pedido_propio(v_tc, v_id) THEN
            RAISE EXCEPTION 'El pedido de CAE del comprobante % % no es de este puesto: su marca la escribe el puesto que lo tiene.', v_tc, v_id
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF p_enviando = 1 THEN PERFORM zq_cae_sostiene(v_tc, v_id); END IF;
    END IF;
    INSERT INTO MV_CAE_INCIERTOS (TC, IDCOMPROBANTE, TIPO_CPTE, PUNTO_VTA, NUMERO, MOTIVO)
    VALUES (v_tc, v_id, p_tipo, zq_cae_numero(left(v_id, 4)), zq_cae_numero(substr(v_id, 5, 8)), left(coalesce(p_motivo, ''), 250))
    ON CONFLICT (TC, IDCOMPROBANTE) DO UPDATE SET TIPO_CPTE = EXCLUDED.TIPO_CPTE, MOTIVO = EXCLUDED.MOTIVO;
    IF NOT existe THEN
        -- A new mark starts its holder row afresh (one an administrator's removal left behind goes),
        -- naming the session whose save it is.
        DELETE FROM ZQ_CAE_PEDIDOS WHERE TC = k.tc AND IDCOMPROBANTE = k.id;
        s := zq_cae_sesion();
        INSERT INTO ZQ_CAE_PEDIDOS (TC, IDCOMPROBANTE, GRABO_PID, GRABO_INICIO, ENVIADO)
        VALUES (k.tc, k.id, CASE WHEN propia THEN s.pid END, CASE WHEN propia THEN s.inicio END, p_enviando <> 2);
        IF p_enviando IN (1, 2) THEN PERFORM zq_cae_sostiene(v_tc, v_id); END IF;
    ELSIF p_enviando <> 2 THEN
        INSERT INTO ZQ_CAE_PEDIDOS (TC, IDCOMPROBANTE) VALUES (k.tc, k.id)
        ON CONFLICT (TC, IDCOMPROBANTE) DO UPDATE SET ENVIADO = true;
    END IF;
    RETURN 1;
END $$;

-- The request of a mark nobody holds (the desk that sent it was killed), taken by this session to
-- send it (never sent) or ask the authority about it, and store its answer (never to undo the
-- voucher on its own); refused while another session holds it. 1 when taken.
CREATE OR REPLACE FUNCTION zq_cae_toma(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
BEGIN
    PERFORM zq_cae_clave_valida(p_tc, p_idcomprobante);
    IF NOT EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS m WHERE m.TC = v_tc::bpchar AND m.IDCOMPROBANTE = v_id::bpchar) THEN RETURN 0; END IF;
    PERFORM zq_cae_sostiene(v_tc, v_id);
    RETURN 1;
END $$;

-- An audit row of the road, in the session user's name, by the server's clock.
CREATE OR REPLACE FUNCTION zq_cae_audita(p_tc text, p_idcomprobante text, p_accion text, p_texto text, p_proceso text) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER,
                                   PROCESO, PROCESOLOTE, CUENTA)
    VALUES (left(btrim(coalesce(p_tc, '')), 4), left(btrim(coalesce(p_idcomprobante, '')), 30), 0, p_accion,
            to_char(zq_ahora(), 'DD/MM/YYYY HH24:MI:SS'), left(zq_usuario_sesion(), 50),
            left(coalesce(inet_client_addr()::text, ''), 50), left(p_texto, 255), p_proceso, '', '');
END $$;

-- The mark settled by the session that holds its request: the document holds its CAE row, or it
-- was not authorised (`p_motivo` says why), which the document's audit rows keep and which only
-- the voucher's last save, a supervisor, or a transaction that took a supervisor's approval of
-- its annulment, settles; the annulment of the same transaction may then undo it. Rows removed.
CREATE OR REPLACE FUNCTION zq_cae_resuelve(p_tc text, p_idcomprobante text, p_motivo text DEFAULT '') RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    autorizado boolean := zq_documento_autorizado(v_tc, v_id);
    k record := zq_cae_clave(v_tc, v_id);
    aprobada boolean := false;
    n integer;
BEGIN
    PERFORM zq_cae_clave_valida(p_tc, p_idcomprobante);
    IF zq_hay_grupos() AND zq_sujeto_a_derechos()
       AND EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS m WHERE m.TC = v_tc::bpchar AND m.IDCOMPROBANTE = v_id::bpchar) THEN
        IF NOT zq_cae_pedido_propio(v_tc, v_id) THEN
            RAISE EXCEPTION 'El pedido de CAE del comprobante % % lo resuelve el puesto que lo tiene: no se resuelve desde aquí.', v_tc, v_id
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF NOT autorizado AND NOT zq_cae_deshace_sin_aprobacion(v_tc, v_id) THEN
            aprobada := zq_anulacion_aprobada(v_tc, v_id);
            IF NOT aprobada THEN
                RAISE EXCEPTION 'El comprobante % % no tiene CAE: se anula con la autorización de un supervisor.', v_tc, v_id
                    USING ERRCODE = 'insufficient_privilege';
            END IF;
        END IF;
    END IF;
    DELETE FROM ZQ_CAE_PEDIDOS WHERE TC = k.tc AND IDCOMPROBANTE = k.id;
    DELETE FROM MV_CAE_INCIERTOS WHERE TC = v_tc::bpchar AND IDCOMPROBANTE = v_id::bpchar;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n > 0 AND NOT autorizado THEN
        PERFORM zq_cae_audita(v_tc, v_id, 'B',
                              'Pedido de CAE resuelto sin autorización' || CASE WHEN aprobada THEN ' (anulación autorizada por un supervisor)' ELSE '' END
                              || ': ' || coalesce(p_motivo, ''),
                              'zq_cae_resuelve');
        -- Rows of transactions over are let go on the way; none is waited for.
        DELETE FROM ZQ_CAE_DESHECHOS d
         WHERE d.ctid IN (SELECT x.ctid FROM ZQ_CAE_DESHECHOS x WHERE x.XACT < pg_snapshot_xmin(pg_current_snapshot())
                          FOR UPDATE SKIP LOCKED);
        INSERT INTO ZQ_CAE_DESHECHOS (XACT, TC, IDCOMPROBANTE) VALUES (pg_current_xact_id(), k.tc, k.id) ON CONFLICT DO NOTHING;
    END IF;
    RETURN n;
END $$;

-- Whether a text is a date as the request writes it (yyyymmdd).
CREATE OR REPLACE FUNCTION zq_cae_es_fecha(p text) RETURNS boolean
    LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN coalesce(p, '') COLLATE "C" ~ '^[0-9]{8}$' AND to_char(to_date(p, 'YYYYMMDD'), 'YYYYMMDD') = p;
EXCEPTION WHEN others THEN
    RETURN false;
END $$;

-- The check digit of a text of digits: 3 × the digits at odd positions + those at even ones, up
-- to a multiple of 10.
CREATE OR REPLACE FUNCTION zq_cae_digito(p_digitos text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT ((10 - (3 * coalesce(sum(d) FILTER (WHERE i % 2 = 1), 0) + coalesce(sum(d) FILTER (WHERE i % 2 = 0), 0)) % 10) % 10)::text
      FROM (SELECT i, substr(p_digitos, i, 1)::integer AS d FROM generate_series(1, length(p_digitos)) i) x
$$;

-- Why an authorisation row may not be stored for the voucher marked `m`, with these voucher
-- numbers and code; empty when it may. The session must hold the request.
CREATE OR REPLACE FUNCTION zq_cae_rechazo_fila(p_tc text, p_idcomprobante text, p_tipo integer, p_punto integer,
                                               p_desde text, p_hasta text, p_cae text) RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    m record;
    v_cae text := btrim(coalesce(p_cae, ''));
    documento text := btrim(coalesce(p_tc, '')) || ' ' || btrim(coalesce(p_idcomprobante, ''));
BEGIN
    SELECT TIPO_CPTE, PUNTO_VTA, NUMERO INTO m FROM MV_CAE_INCIERTOS
     WHERE TC = btrim(coalesce(p_tc, ''))::bpchar AND IDCOMPROBANTE = btrim(coalesce(p_idcomprobante, ''))::bpchar;
    IF NOT FOUND THEN
        RETURN format('El comprobante %s no fue enviado a AFIP: no se guarda un CAE para él.', documento);
    END IF;
    IF NOT zq_cae_pedido_propio(p_tc, p_idcomprobante) THEN
        RETURN format('El pedido de CAE del comprobante %s no es de este puesto: no se guarda su CAE desde aquí.', documento);
    END IF;
    -- A request that never left has no answer.
    IF EXISTS (SELECT 1 FROM ZQ_CAE_PEDIDOS p, zq_cae_clave(p_tc, p_idcomprobante) k
                WHERE p.TC = k.tc AND p.IDCOMPROBANTE = k.id AND NOT p.ENVIADO) THEN
        RETURN format('El pedido de CAE del comprobante %s no se envió a AFIP: no se guarda un CAE para él.', documento);
    END IF;
    IF m.TIPO_CPTE IS DISTINCT FROM p_tipo OR m.PUNTO_VTA IS DISTINCT FROM p_punto
       OR m.NUMERO <> zq_cae_numero(p_desde) OR m.NUMERO <> zq_cae_numero(p_hasta) THEN
        RETURN format('La autorización no es la del comprobante %s que se envió a AFIP.', documento);
    END IF;
    IF zq_documento_autorizado(p_tc, p_idcomprobante) THEN
        RETURN format('El comprobante %s ya tiene su CAE guardado.', documento);
    END IF;
    IF NOT (v_cae COLLATE "C" ~ '^[0-9]{14}$')
       OR EXISTS (SELECT 1 FROM V_MV_CPTE_ELECTRONICOS e
                   WHERE e.CAE = v_cae::bpchar
                     AND NOT (e.TC = btrim(coalesce(p_tc, ''))::bpchar AND e.IDCOMPROBANTE = btrim(coalesce(p_idcomprobante, ''))::bpchar)) THEN
        RETURN format('El CAE "%s" no es válido para el comprobante %s.', v_cae, documento);
    END IF;
    RETURN '';
END $$;

-- The authority's approval of the voucher whose request this session holds, stored: its
-- authorisation row (the voucher type, point of sale and number of its mark, result "A", the
-- bar code made here from the issuing tax id, those numbers, the CAE and its expiry) with the
-- request's values as the desk sent them (the total and the date those of the stored document),
-- the CAE and its expiry on the document's ledger rows, and its mark settled, in one statement.
-- Refused, with why, when anything of it is not the voucher's (see zq_cae_rechazo_fila) or a
-- value is not of its kind.
CREATE OR REPLACE FUNCTION zq_cae_guarda(p_tc text, p_idcomprobante text, p_cae text, p_vencimiento text, p_cuit text,
                                         p_servicios text, p_tipo_doc text, p_nro_doc text, p_total text, p_no_gravado text,
                                         p_neto text, p_otros text, p_exento text, p_serv_desde text, p_serv_hasta text,
                                         p_vto_pago text, p_fecha text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    v_cae text := btrim(coalesce(p_cae, ''));
    v_vto text := btrim(coalesce(p_vencimiento, ''));
    v_cuit text := btrim(coalesce(p_cuit, ''));
    m record;
    cabecera record;
    motivo text;
    barra text;
    malo text;
    k record := zq_cae_clave(v_tc, v_id);
    como text;
    anulado boolean;
BEGIN
    PERFORM zq_cae_clave_valida(p_tc, p_idcomprobante);
    SELECT TC, IDCOMPROBANTE, TIPO_CPTE, PUNTO_VTA, NUMERO INTO m FROM MV_CAE_INCIERTOS
     WHERE TC = v_tc::bpchar AND IDCOMPROBANTE = v_id::bpchar;
    motivo := zq_cae_rechazo_fila(v_tc, v_id, m.TIPO_CPTE, m.PUNTO_VTA, lpad(m.NUMERO::text, 8, '0'), lpad(m.NUMERO::text, 8, '0'), v_cae);
    IF motivo <> '' THEN RAISE EXCEPTION '%', motivo USING ERRCODE = 'insufficient_privilege'; END IF;
    SELECT c.IMPORTE, c.FECHA INTO cabecera FROM V_MV_CPTE c
     WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar ORDER BY c.IDCOMPLEMENTO LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No se encuentra el comprobante % % para guardar su CAE.', v_tc, v_id USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- Each value of its kind: the expiry a date, the tax id and the flags digits, the amounts
    -- numbers, the dates of the request empty or dates.
    IF NOT zq_cae_es_fecha(v_vto) THEN
        malo := 'el vencimiento "' || v_vto || '"';
    ELSIF NOT (v_cuit COLLATE "C" ~ '^[0-9]{11}$') THEN
        malo := 'el C.U.I.T. "' || v_cuit || '"';
    ELSIF NOT (coalesce(p_servicios, '') COLLATE "C" ~ '^[01]$') OR NOT (coalesce(p_tipo_doc, '') COLLATE "C" ~ '^[0-9]{1,3}$') THEN
        malo := 'el comprador o los servicios';
    ELSIF EXISTS (SELECT 1 FROM unnest(ARRAY[p_total, p_no_gravado, p_neto, p_otros, p_exento]) x
                   WHERE NOT (coalesce(x, '') COLLATE "C" ~ '^-?[0-9]{1,15}(\.[0-9]{1,4})?$')) THEN
        malo := 'un importe';
    ELSIF EXISTS (SELECT 1 FROM unnest(ARRAY[p_serv_desde, p_serv_hasta, p_vto_pago, p_fecha]) WITH ORDINALITY AS x(f, n)
                   WHERE NOT ((n < 4 AND coalesce(f, '') = '') OR zq_cae_es_fecha(f))) THEN
        malo := 'una fecha del pedido';
    END IF;
    IF malo IS NOT NULL THEN
        RAISE EXCEPTION 'La autorización del comprobante % % no se guarda: % no es válido.', v_tc, v_id, malo
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The voucher asked about is the stored one: its total and its date.
    IF p_total::numeric <> round(abs(coalesce(cabecera.IMPORTE, 0)), 2)
       OR p_fecha IS DISTINCT FROM to_char(cabecera.FECHA, 'YYYYMMDD') THEN
        RAISE EXCEPTION 'La autorización no es la del comprobante % % grabado: su total o su fecha son otros.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    barra := v_cuit || lpad(m.TIPO_CPTE::text, 3, '0') || lpad(m.PUNTO_VTA::text, 5, '0') || v_cae || v_vto;
    barra := barra || zq_cae_digito(barra);
    INSERT INTO V_MV_CPTE_ELECTRONICOS (IDREQUERIMIENTO, CANTREG, PRESTA_SERV, TC, IDCOMPROBANTE, TIPO_DOC, NRO_DOC, TIPO_CPTE,
                                        PUNTO_VTA, CPTE_DESDE, CPTE_HASTA, IMP_TOTAL, IMP_NOGRAV, IMP_NETOGRAV, IMP_IMPUESTOLIQUIDADO,
                                        IMP_IMPUESTOS_RNI, IMP_OPEXENTAS, FH_SERV_DESDE, FH_SERV_HASTA, FH_VTO, FECHA_CPTE, RESULTADO,
                                        MOTIVO, CAE, ERROR, VTOCAE, CODIGOBARRACAE)
    VALUES (v_cae, 1, p_servicios::integer, m.TC, m.IDCOMPROBANTE, p_tipo_doc::integer, left(btrim(coalesce(p_nro_doc, '')), 20),
            m.TIPO_CPTE, m.PUNTO_VTA, lpad(m.NUMERO::text, 8, '0'), lpad(m.NUMERO::text, 8, '0'), p_total::numeric,
            p_no_gravado::numeric, p_neto::numeric, p_otros::numeric, 0, p_exento::numeric, p_serv_desde, p_serv_hasta, p_vto_pago,
            p_fecha, 'A', '', v_cae, '', v_vto, barra);
    UPDATE MV_ASIENTOS SET NROCAI = v_cae, FHVTOCAI = v_vto
     WHERE TC = v_tc::bpchar AND SUCURSAL = left(v_id, 4)::bpchar AND NUMERO = substr(v_id, 5, 8)::bpchar
       AND LETRA = substr(v_id, 13, 1)::bpchar;
    -- Annulled while its request was at the authority (an administrator's annulment; no held
    -- road annuls a marked voucher): the authority authorised it, so it stands there with this
    -- CAE, which is kept as on any other; the trail says so, for a credit note to cancel it.
    anulado := EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar
                                                   AND coalesce(c.IDCOMPLEMENTO, 0) = 0 AND coalesce(c.ANULADA, 0) <> 0);
    como := CASE WHEN EXISTS (SELECT 1 FROM ZQ_CAE_PEDIDOS p, zq_cae_sesion() s
                               WHERE p.TC = k.tc AND p.IDCOMPROBANTE = k.id AND p.GRABO_PID = s.pid AND p.GRABO_INICIO = s.inicio)
                 THEN 'el pedido de su grabación' ELSE 'un pedido tomado de otro puesto' END;
    DELETE FROM ZQ_CAE_PEDIDOS WHERE TC = k.tc AND IDCOMPROBANTE = k.id;
    DELETE FROM MV_CAE_INCIERTOS WHERE TC = v_tc::bpchar AND IDCOMPROBANTE = v_id::bpchar;
    PERFORM zq_cae_audita(v_tc, v_id, 'M', 'CAE ' || v_cae || ' vto. ' || v_vto || ' guardado por ' || como || ' (' || session_user || ')'
                          || CASE WHEN anulado THEN '; el comprobante está anulado y AFIP lo autorizó: se cancela con una nota de crédito'
                                  ELSE '' END,
                          'zq_cae_guarda');
    RETURN 1;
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

-- An authorisation row a held login adds itself (a second line: no group of theirs may): the
-- same checks as the road's.
CREATE OR REPLACE FUNCTION zq_guarda_fila_cae() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    motivo text := zq_cae_rechazo_fila(NEW.TC::text, NEW.IDCOMPROBANTE::text, NEW.TIPO_CPTE, NEW.PUNTO_VTA, NEW.CPTE_DESDE::text,
                                       NEW.CPTE_HASTA::text, NEW.CAE::text);
BEGIN
    IF motivo <> '' THEN RAISE EXCEPTION '%', motivo USING ERRCODE = 'insufficient_privilege'; END IF;
    RETURN NEW;
END $$;

-- A CAE stored on another road than the held login's (an administrator's, the owner's): on record
-- as the road's are.
CREATE OR REPLACE FUNCTION zq_registra_fila_cae() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF btrim(coalesce(NEW.CAE::text, '')) <> '' THEN
        PERFORM zq_cae_audita(NEW.TC::text, NEW.IDCOMPROBANTE::text, 'M',
                              'CAE ' || btrim(NEW.CAE::text) || ' vto. ' || btrim(coalesce(NEW.VTOCAE::text, '')) || ' guardado ('
                              || session_user || ')', 'V_MV_CPTE_ELECTRONICOS');
    END IF;
    RETURN NULL;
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

-- The condition, for a guard trigger's WHEN, that the session's own login is held (a clerk's or
-- a supervisor's): it holds what an owner's function writes for such a session too, as the
-- roads apply what the session proposed.
CREATE OR REPLACE FUNCTION zq_cuando_sesion_sujeta() RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT format('(pg_has_role(session_user, %L, ''MEMBER'') AND NOT pg_has_role(session_user, %L, ''MEMBER''))',
                  zq_nombre_grupo('cajeros'), zq_nombre_grupo('administradores'))
$$;

CREATE OR REPLACE FUNCTION zq_protege_electronica() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    cajeros text := zq_nombre_grupo('cajeros');
    sujeto text := zq_cuando_sujeto();
    sesion text := zq_cuando_sesion_sujeta();
    t text;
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
    -- Every CAE stored, whoever stores it, names the login (the road's own row for a held login).
    DROP TRIGGER IF EXISTS zq_registra_electronica ON V_MV_CPTE_ELECTRONICOS;
    EXECUTE format('CREATE TRIGGER zq_registra_electronica AFTER INSERT ON V_MV_CPTE_ELECTRONICOS FOR EACH ROW WHEN (NOT %s) '
                   'EXECUTE FUNCTION zq_registra_fila_cae()', sesion);
    -- A marked document's rows, whichever road of a held session removes them or moves their key.
    FOREACH t IN ARRAY ARRAY['V_MV_CPTE', 'V_MV_CPTEINSUMOS'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS zq_guarda_electronica ON %s', t);
        EXECUTE format('DROP TRIGGER IF EXISTS zq_guarda_electronica_clave ON %s', t);
        EXECUTE format('CREATE TRIGGER zq_guarda_electronica BEFORE DELETE ON %s FOR EACH ROW WHEN (%s%s) '
                       'EXECUTE FUNCTION zq_guarda_enviado()',
                       t, sesion, CASE WHEN t = 'V_MV_CPTEINSUMOS' THEN ' AND NOT zq_provisional_propia(OLD.IDCOMPROBANTE::text)' ELSE '' END);
        EXECUTE format('CREATE TRIGGER zq_guarda_electronica_clave BEFORE UPDATE OF TC, IDCOMPROBANTE ON %s FOR EACH ROW '
                       'WHEN (%s AND (NEW.TC IS DISTINCT FROM OLD.TC OR NEW.IDCOMPROBANTE IS DISTINCT FROM OLD.IDCOMPROBANTE)%s) '
                       'EXECUTE FUNCTION zq_guarda_enviado()',
                       t, sesion, CASE WHEN t = 'V_MV_CPTEINSUMOS' THEN ' AND NOT zq_provisional_propia(OLD.IDCOMPROBANTE::text)' ELSE '' END);
    END LOOP;

    -- The road's functions: the clerks' group calls them, nobody else.
    FOREACH f IN ARRAY ARRAY['zq_cae_marca(text, text, integer, text, integer)', 'zq_cae_resuelve(text, text, text)',
                             'zq_cae_en_curso(text, text)', 'zq_cae_suelta(text, text)', 'zq_cae_toma(text, text)',
                             'zq_cae_sin_enviar(text, text)', 'zq_cae_deshace_sin_aprobacion(text, text)',
                             'zq_cae_guarda(text, text, text, text, text, text, text, text, text, text, text, text, text, text, text, text, text)'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %I', f, cajeros);
    END LOOP;
    FOREACH f IN ARRAY ARRAY['zq_cae_deshace_propio(text, text)', 'zq_cae_rechazo_fila(text, text, integer, integer, text, text, text)',
                             'zq_cae_audita(text, text, text, text, text)', 'zq_registra_fila_cae()'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
END $$;
