-- Supervisor approvals at the server. A request's PIN is issued by the server when the approval
-- window opens and kept apart from the request, read only by its requester and the supervisors;
-- the manual key is kept unweighed in the transaction that types it and weighed against that PIN
-- and the company's constant, which only these functions read, only in a later one; a login that
-- types too many wrong keys loses the manual road until a supervisor opens it again. A request's
-- rows are fixed the first time, holding any, it is sent, its PIN is read or a key is typed for
-- it: no row is added to it afterwards, so that an approval covers the rows its approver could
-- see. A request is seen and answered by the supervisors once its requester sent it and its
-- rows are fixed. Every row an approval approves is written to the audit rows. The credit excess
-- the settings let through is recorded by a function that reads them and the stored document.
-- Runs when a database is made (after its tables) and again whenever its groups are given: every
-- statement may run any number of times.

-- A request says whether its requester sent it ("Enviar Solicitud"): the window also stores one
-- for the manual key alone, which no supervisor sees. The PIN and its wrong keys are no longer
-- kept in the request (a database made before loses those columns). Nothing happens before the
-- tables are made.
DO $$
BEGIN
    IF to_regclass('ma_clavepin') IS NOT NULL THEN
        DROP TRIGGER IF EXISTS zq_pin ON MA_CLAVEPIN;
        ALTER TABLE MA_CLAVEPIN
            DROP COLUMN IF EXISTS PIN,
            DROP COLUMN IF EXISTS INTENTOS,
            ADD COLUMN IF NOT EXISTS ENVIADA SMALLINT NOT NULL DEFAULT 1;
    END IF;
END $$;
DROP FUNCTION IF EXISTS zq_emite_pin();

-- The PIN of each request, with who asked it and the wrong keys typed for it, and when its rows
-- were fixed (FIJADA, with how many it held then; null while rows may still be added). Made when
-- the PIN is first asked or the first row is stored. No group has any right on it: a desk reads
-- the PIN of its own request through zq_pin_solicitud().
CREATE TABLE IF NOT EXISTS ZQ_PIN_SOLICITUD (
    IDSOLICITUD bpchar COLLATE ci_as NOT NULL CHECK (cabe_texto(IDSOLICITUD, 16)),
    SOLICITANTE text NOT NULL,
    PIN text NOT NULL,
    INTENTOS integer NOT NULL DEFAULT 0,
    EMITIDO timestamp NOT NULL DEFAULT zq_ahora(),
    FIJADA timestamp,
    FILAS integer,
    CONSTRAINT PK_ZQ_PIN_SOLICITUD PRIMARY KEY (IDSOLICITUD)
);
ALTER TABLE ZQ_PIN_SOLICITUD ADD COLUMN IF NOT EXISTS FIJADA timestamp, ADD COLUMN IF NOT EXISTS FILAS integer,
    ALTER COLUMN EMITIDO SET DEFAULT zq_ahora();

-- The manual road of each login (its user, in capitals): wrong keys count from DESDE (when a
-- supervisor last opened it); CERRADA once too many were typed, until one opens it again;
-- TECLEADA, the last key typed, written by every key so that two keys never count apart. And
-- every key typed, with the transaction that typed it: the typing only keeps the key (CLAVE),
-- which counts as a wrong one from then on; it is weighed only in a later transaction (VALIDA
-- and RESULTADO, null until then: the rows approved, or -1). So the transaction that types a key
-- does the same whatever the key, and undoing the one that weighs it leaves it counted as wrong.
-- No group has any right on either.
CREATE TABLE IF NOT EXISTS ZQ_CLAVE_MANUAL (
    USUARIO text NOT NULL,
    DESDE timestamp,
    CERRADA timestamp,
    ABIERTA_POR text,
    TECLEADA timestamp,
    CONSTRAINT PK_ZQ_CLAVE_MANUAL PRIMARY KEY (USUARIO)
);
ALTER TABLE ZQ_CLAVE_MANUAL ADD COLUMN IF NOT EXISTS TECLEADA timestamp;
CREATE TABLE IF NOT EXISTS ZQ_CLAVE_MANUAL_INTENTOS (
    ID bigserial NOT NULL,
    USUARIO text NOT NULL,
    MOMENTO timestamp NOT NULL,
    XACT bigint NOT NULL,
    IDSOLICITUD text NOT NULL,
    IDARTICULO text,
    MOTIVO text,
    ID_APROBADOR text,
    APROBADOR text,
    CLAVE text,
    VALIDA boolean,
    CIERRA integer,
    RESULTADO integer,
    CONSTRAINT PK_ZQ_CLAVE_MANUAL_INTENTOS PRIMARY KEY (ID)
);
-- A database made before weighed the key as it was typed.
ALTER TABLE ZQ_CLAVE_MANUAL_INTENTOS ADD COLUMN IF NOT EXISTS CLAVE text, ALTER COLUMN VALIDA DROP NOT NULL;
CREATE INDEX IF NOT EXISTS IX_ZQ_CLAVE_MANUAL_INTENTOS ON ZQ_CLAVE_MANUAL_INTENTOS (USUARIO, MOMENTO);

-- The company's approval constant: none until an administrator sets "CONSTANTEAUTORIZACION".
-- Read by the approval functions alone (no desk group may call it), wherever the value is kept.
-- How long an approval counts after its request: "MinutosVigenciaAutorizacion", 30 when missing
-- or not a whole number above 0 (as the desk reads it).
-- Read with the caller's rights (the policy of a save's consumption asks it): the setting is no secret.
CREATE OR REPLACE FUNCTION zq_minutos_vigencia() RETURNS integer
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    v text := btrim(coalesce((SELECT c.VALOR::text FROM TA_CONFIGURACION c WHERE c.CLAVE = 'MINUTOSVIGENCIAAUTORIZACION'
                               ORDER BY zq_grupo_ordinario(c.GRUPO::text) DESC, c.GRUPO LIMIT 1), ''));
BEGIN
    IF v COLLATE "C" ~ '^[0-9]{1,6}$' AND v::integer > 0 THEN RETURN v::integer; END IF;
    RETURN 30;
END $$;

CREATE OR REPLACE FUNCTION zq_constante_autorizacion() RETURNS text
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    dada text;
BEGIN
    SELECT nullif(btrim(VALOR::text), '') INTO dada FROM TA_CONFIGURACION
     WHERE CLAVE = 'CONSTANTEAUTORIZACION'::bpchar AND nullif(btrim(VALOR::text), '') IS NOT NULL LIMIT 1;
    RETURN dada;
END $$;
REVOKE EXECUTE ON FUNCTION zq_constante_autorizacion() FROM PUBLIC;

-- Wrong manual keys a login may type in a day before its manual road closes: the setting
-- "IntentosClaveManual", 5 when missing or not a positive number.
CREATE OR REPLACE FUNCTION zq_limite_claves_erradas() RETURNS integer
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    dado text;
BEGIN
    SELECT btrim(VALOR::text) INTO dado FROM TA_CONFIGURACION WHERE CLAVE = 'IntentosClaveManual'::bpchar LIMIT 1;
    IF dado ~ '^[0-9]{1,6}$' AND dado::integer > 0 THEN RETURN dado::integer; END IF;
    RETURN 5;
END $$;
REVOKE EXECUTE ON FUNCTION zq_limite_claves_erradas() FROM PUBLIC;

-- A PIN: two numbers of 1000 to 9999 from the server's strong random source, joined by "-".
CREATE OR REPLACE FUNCTION zq_nuevo_pin() RETURNS text
    LANGUAGE sql VOLATILE AS $$
    SELECT (1000 + ('x' || left(md5(gen_random_uuid()::text), 7))::bit(28)::integer % 9000)::text || '-'
        || (1000 + ('x' || left(md5(gen_random_uuid()::text), 7))::bit(28)::integer % 9000)::text
$$;
REVOKE EXECUTE ON FUNCTION zq_nuevo_pin() FROM PUBLIC;

-- Who asked request p_id: the user its PIN was issued to, else the one who stored its rows; null
-- for a request nobody asked yet. For the functions below, which see every row.
CREATE OR REPLACE FUNCTION zq_duenio_solicitud(p_id text) RETURNS text
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    dueno text;
BEGIN
    SELECT SOLICITANTE INTO dueno FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = p_id::bpchar;
    IF dueno IS NULL THEN
        SELECT btrim(SOLICITANTE::text) INTO dueno FROM MA_CLAVEPIN
         WHERE IDSOLICITUD = p_id::bpchar AND nullif(btrim(SOLICITANTE::text), '') IS NOT NULL LIMIT 1;
    END IF;
    RETURN dueno;
END $$;
REVOKE EXECUTE ON FUNCTION zq_duenio_solicitud(text) FROM PUBLIC;

-- Whether this session may not act on request p_id: the database has groups, the request is
-- another user's, and the session is no supervisor's.
CREATE OR REPLACE FUNCTION zq_solicitud_ajena(p_id text) RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    dueno text := zq_duenio_solicitud(p_id);
BEGIN
    RETURN zq_hay_grupos() AND dueno IS NOT NULL AND NOT zq_es_usuario_sesion(dueno) AND NOT zq_en_grupo('supervisores');
END $$;
REVOKE EXECUTE ON FUNCTION zq_solicitud_ajena(text) FROM PUBLIC;

-- The customer and total of the stored document p_tc p_idcomprobante (its header); no row when
-- it is not stored. What a request of that document shows of it: the server's, not the desk's.
CREATE OR REPLACE FUNCTION zq_documento_de_solicitud(p_tc text, p_idcomprobante text, OUT cuenta bpchar, OUT importe numeric)
    RETURNS SETOF record
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    RETURN QUERY SELECT c.CUENTA, c.IMPORTE::numeric FROM V_MV_CPTE c
     WHERE c.TC = btrim(coalesce(p_tc, ''))::bpchar AND c.IDCOMPROBANTE = btrim(coalesce(p_idcomprobante, ''))::bpchar
       AND coalesce(c.IDCOMPLEMENTO, 0) = 0
     LIMIT 1;
END $$;
REVOKE EXECUTE ON FUNCTION zq_documento_de_solicitud(text, text) FROM PUBLIC;

-- Whether a request row of exception p_motivo keeps the total its desk wrote, a stored document's
-- too: a discount above the maximum ("03") is asked for the document as it will be saved, whose
-- total the save must reach (zq_excepcion_aprobada of 07-descuentos.sql), not the one stored.
CREATE OR REPLACE FUNCTION zq_importe_del_escritorio(p_motivo text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$ SELECT btrim(coalesce(p_motivo, '')) = '03' $$;

-- Fixes the rows of request p_id as they stand, the first time it holds any: from then on no
-- row is added to it (zq_guarda_solicitud), so that what a supervisor reads of it, or the PIN
-- shown with it, covers those rows and no other; a row of a stored document takes, as it is
-- fixed, that document's customer and total (a document stored since the row went in included),
-- which is what the supervisor reads (a discount's row keeps its desk's total:
-- zq_importe_del_escritorio). The request's row is held until the transaction ends, and a row
-- being added holds it too: the two wait for each other. The time its rows were fixed
-- (p_momento, the clock's when not given); null while it holds none. For the functions below.
CREATE OR REPLACE FUNCTION zq_fija_solicitud(p_id text, p_momento timestamp DEFAULT NULL) RETURNS timestamp
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    v_id text := btrim(coalesce(p_id, ''));
    v_fijada timestamp;
    n integer;
BEGIN
    IF v_id = '' THEN RETURN NULL; END IF;
    -- Once fixed, always: no lock is needed to read it.
    SELECT FIJADA INTO v_fijada FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = v_id::bpchar;
    IF v_fijada IS NOT NULL THEN RETURN v_fijada; END IF;
    SELECT FIJADA INTO v_fijada FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = v_id::bpchar FOR UPDATE;
    IF v_fijada IS NOT NULL THEN RETURN v_fijada; END IF;
    -- Counted once every row being added has gone in or been undone.
    SELECT count(*) INTO n FROM MA_CLAVEPIN WHERE IDSOLICITUD = v_id::bpchar;
    IF n = 0 THEN RETURN NULL; END IF;
    UPDATE MA_CLAVEPIN m SET CUENTA = d.cuenta, IMPORTE = CASE WHEN zq_importe_del_escritorio(m.MOTIVO::text) THEN m.IMPORTE ELSE d.importe END
      FROM V_MV_CPTE c CROSS JOIN LATERAL zq_documento_de_solicitud(c.TC::text, c.IDCOMPROBANTE::text) d
     WHERE m.IDSOLICITUD = v_id::bpchar AND c.TC = m.TC AND c.IDCOMPROBANTE = m.IDCOMPROBANTE AND coalesce(c.IDCOMPLEMENTO, 0) = 0
       AND (m.CUENTA IS DISTINCT FROM d.cuenta OR (m.IMPORTE IS DISTINCT FROM d.importe AND NOT zq_importe_del_escritorio(m.MOTIVO::text)));
    v_fijada := coalesce(p_momento, zq_reloj());
    -- Rows stored by a login the guards do not hold may have no PIN yet.
    INSERT INTO ZQ_PIN_SOLICITUD (IDSOLICITUD, SOLICITANTE, PIN, FIJADA, FILAS)
    VALUES (v_id, coalesce(zq_duenio_solicitud(v_id), zq_usuario_sesion()), zq_nuevo_pin(), v_fijada, n)
    ON CONFLICT (IDSOLICITUD) DO UPDATE SET FIJADA = EXCLUDED.FIJADA, FILAS = EXCLUDED.FILAS WHERE ZQ_PIN_SOLICITUD.FIJADA IS NULL;
    SELECT FIJADA INTO v_fijada FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = v_id::bpchar FOR UPDATE;
    RETURN v_fijada;
END $$;
REVOKE EXECUTE ON FUNCTION zq_fija_solicitud(text, timestamp) FROM PUBLIC;

-- Whether the rows of request p_id are fixed: only then do the supervisors see it (the row policy
-- of the requests) or answer it.
CREATE OR REPLACE FUNCTION zq_solicitud_fijada(p_id text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM ZQ_PIN_SOLICITUD WHERE btrim(coalesce(p_id, '')) <> ''
                      AND IDSOLICITUD = btrim(p_id)::bpchar AND FIJADA IS NOT NULL)
$$;

-- The PIN of request p_idsolicitud, issued the first time its requester asks (when the approval
-- window opens, before anything is stored) and the same for the life of the request until a key
-- uses it up. Only its requester and the supervisors read it. Read while the request holds rows,
-- it is the PIN of those rows: they are fixed, and no other is added.
CREATE OR REPLACE FUNCTION zq_pin_solicitud(p_idsolicitud text) RETURNS text
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_id text := btrim(coalesce(p_idsolicitud, ''));
    dado text;
BEGIN
    IF v_id = '' OR char_length(v_id) > 16 THEN
        RAISE EXCEPTION 'La solicitud de autorización no tiene un número válido.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF zq_solicitud_ajena(v_id) THEN
        RAISE EXCEPTION 'La solicitud % es de otro usuario: su PIN lo ven quien la pidió y los supervisores.', v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = v_id::bpchar) THEN
        -- A request lives for minutes: a PIN of a week ago serves nobody. One whose rows were
        -- fixed stays: it keeps them fixed, so that nothing is added to what a supervisor read.
        DELETE FROM ZQ_PIN_SOLICITUD WHERE EMITIDO < zq_reloj() - interval '7 days' AND FIJADA IS NULL;
        INSERT INTO ZQ_PIN_SOLICITUD (IDSOLICITUD, SOLICITANTE, PIN)
        VALUES (v_id, coalesce(zq_duenio_solicitud(v_id), zq_usuario_sesion()), zq_nuevo_pin())
        ON CONFLICT (IDSOLICITUD) DO NOTHING;
    END IF;
    PERFORM zq_fija_solicitud(v_id);
    SELECT PIN INTO dado FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = v_id::bpchar;
    RETURN dado;
END $$;

-- The manual approval key of a PIN ("PIN: gggg-hhhh"): for each of the four places the
-- distance of the group's digit to the constant's, the second group first.
CREATE OR REPLACE FUNCTION zq_clave_autorizacion(pin text, constante text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    g1 text := substr(coalesce(pin, ''), 6, 4);
    g2 text := substr(coalesce(pin, ''), 11, 4);
    r1 text := '';
    r2 text := '';
    i integer;
    digitos CONSTANT text := '0123456789';
BEGIN
    FOR i IN 1..4 LOOP
        r2 := r2 || abs(coalesce(nullif(strpos(digitos, substr(g2, i, 1)), 0) - 1, 0)
                        - coalesce(nullif(strpos(digitos, substr(constante, i, 1)), 0) - 1, 0))::text;
        r1 := r1 || abs(coalesce(nullif(strpos(digitos, substr(g1, i, 1)), 0) - 1, 0)
                        - coalesce(nullif(strpos(digitos, substr(constante, i, 1)), 0) - 1, 0))::text;
    END LOOP;
    RETURN r2 || '-' || r1;
END $$;

-- A request not yet answered from another station by a user the table knows.
CREATE OR REPLACE FUNCTION zq_clavepin_sin_responder(autorizado integer, usuario text) RETURNS boolean
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN autorizado IS NULL OR autorizado <> 1 OR usuario IS NULL
        OR NOT EXISTS (SELECT 1 FROM TA_USUARIOS u WHERE btrim(u.NOMBRE::text) = btrim(usuario));
END $$;

-- An audit row of the approval roads, in the session's name, by the server's clock (of when the
-- key was typed, for a manual key).
DROP FUNCTION IF EXISTS zq_audita_autorizacion(text, text, text, text, text);
DROP FUNCTION IF EXISTS zq_audita_autorizacion(text, text, text, text, text, timestamp);
CREATE OR REPLACE FUNCTION zq_audita_autorizacion(p_tc text, p_idcomprobante text, p_tipo text, p_texto text, p_cuenta text,
                                                  p_momento timestamp DEFAULT zq_ahora(),
                                                  p_proceso text DEFAULT 'Autorizacion manual')
    RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER,
                                   PROCESO, PROCESOLOTE, CUENTA)
    VALUES (left(coalesce(btrim(p_tc), ''), 4), left(coalesce(btrim(p_idcomprobante), ''), 30), 0, p_tipo,
            to_char(p_momento, 'DD/MM/YYYY HH24:MI:SS'), left(zq_usuario_sesion(), 50),
            left(coalesce(inet_client_addr()::text, ''), 50), left(p_texto, 255), p_proceso, '',
            left(coalesce(btrim(p_cuenta), ''), 15));
END $$;
REVOKE EXECUTE ON FUNCTION zq_audita_autorizacion(text, text, text, text, text, timestamp, text) FROM PUBLIC;

-- The approval of the open rows of request p_id (one exception of it when the article and the
-- motive are given; only the sent ones when p_enviadas), in p_aprobador's name, dated p_fecha
-- p_hora, with p_mensaje; each row approved gets an audit row of its own (p_via, the road, by the
-- clock of p_momento) with its document, article, motive, amount and customer. Only rows a save
-- has not taken, and none answered already by a user the table knows. The rows approved.
CREATE OR REPLACE FUNCTION zq_aprueba_filas(p_id text, p_idarticulo text, p_motivo text, p_enviadas boolean, p_aprobador text,
                                            p_fecha text, p_hora text, p_mensaje text, p_via text, p_momento timestamp)
    RETURNS integer
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    r record;
    n integer := 0;
BEGIN
    FOR r IN UPDATE MA_CLAVEPIN
                SET USUARIO = p_aprobador, FECHA = p_fecha, HORA = p_hora, AUTORIZADO = 1, MENSAJE_2 = p_mensaje
              WHERE btrim(coalesce(p_id, '')) <> '' AND IDSOLICITUD = btrim(p_id)::bpchar
                AND (p_idarticulo IS NULL OR IDARTICULO = p_idarticulo::bpchar) AND (p_motivo IS NULL OR MOTIVO = p_motivo::bpchar)
                AND (NOT p_enviadas OR ENVIADA = 1) AND coalesce(CONSUMIDA, 0) = 0
                AND zq_clavepin_sin_responder(AUTORIZADO, USUARIO::text)
             RETURNING TC::text AS tc, IDCOMPROBANTE::text AS comprobante, IDARTICULO::text AS articulo, MOTIVO::text AS motivo,
                       IMPORTE AS importe, CUENTA::text AS cuenta LOOP
        n := n + 1;
        PERFORM zq_audita_autorizacion(r.tc, r.comprobante, 'M',
            'Excepcion ' || coalesce(btrim(r.motivo), '') || ' autorizada, solicitud ' || btrim(p_id) || ': '
            || coalesce(btrim(r.tc), '') || ' ' || coalesce(btrim(r.comprobante), '')
            || coalesce(', articulo ' || nullif(btrim(r.articulo), ''), '')
            || ', importe ' || to_char(coalesce(r.importe, 0), 'FM999999999999990.00')
            || ', aprobador ' || coalesce(p_aprobador, '') || ' (' || p_via || ')',
            r.cuenta, p_momento, 'Excepcion autorizada');
    END LOOP;
    RETURN n;
END $$;
REVOKE EXECUTE ON FUNCTION zq_aprueba_filas(text, text, text, boolean, text, text, text, text, text, timestamp) FROM PUBLIC;

-- The approval functions of earlier forms: by the document's key, and the manual key road that
-- took the PIN, the document and the time from its caller.
DROP FUNCTION IF EXISTS zq_autoriza_clavepin(text, text, text, text, text, text, text);
DROP FUNCTION IF EXISTS zq_autoriza_clavepin_manual(text, text, text, text, text, text, text, text, text);
DROP FUNCTION IF EXISTS zq_autoriza_clavepin_manual(text, text, text, text, text, text, text, text, text, text);
-- The credit record that took the sale condition from its caller.
DROP FUNCTION IF EXISTS zq_registra_credito_excedido(text, text, text, text);

-- The requester's send ("Enviar Solicitud"): the request's rows stored for the manual key alone
-- are sent with the others, and the supervisors see and answer them from now on. Sent, its rows
-- are fixed: what a supervisor reads of it is all he answers. Only the requester sends. The
-- number of rows sent now.
CREATE OR REPLACE FUNCTION zq_envia_solicitud(p_idsolicitud text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_id text := btrim(coalesce(p_idsolicitud, ''));
    dueno text;
    n integer;
BEGIN
    IF v_id = '' THEN RETURN 0; END IF;
    dueno := zq_duenio_solicitud(v_id);
    IF zq_hay_grupos() AND dueno IS NOT NULL AND NOT zq_es_usuario_sesion(dueno) THEN
        RAISE EXCEPTION 'La solicitud % es de otro usuario: sólo quien la pidió la envía.', v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM zq_fija_solicitud(v_id);
    UPDATE MA_CLAVEPIN SET ENVIADA = 1
     WHERE IDSOLICITUD = v_id::bpchar AND ENVIADA <> 1 AND coalesce(CONSUMIDA, 0) = 0;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- A supervisor's approval of a sent request, known by its id (one exception of it when the
-- article and the motive are given): only a member of the supervisors' group may give it; the
-- approver is the session's own user. Only a request whose rows are fixed is answered (the
-- supervisors see no other): no row comes into it between his reading and his answer. A row not
-- sent, or already taken by a save, is not approved. Each row approved is audited in his name.
-- The number of request rows approved.
CREATE OR REPLACE FUNCTION zq_autoriza_clavepin(p_idsolicitud text, p_idarticulo text DEFAULT NULL, p_motivo text DEFAULT NULL,
                                                p_fecha text DEFAULT NULL, p_hora text DEFAULT NULL,
                                                p_mensaje text DEFAULT 'AUTORIZADO') RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_id text := btrim(coalesce(p_idsolicitud, ''));
BEGIN
    IF zq_hay_grupos() AND NOT zq_en_grupo('supervisores') THEN
        RAISE EXCEPTION 'El usuario % no es supervisor: no puede autorizar.', zq_usuario_sesion()
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT zq_solicitud_fijada(v_id) THEN RETURN 0; END IF;
    RETURN zq_aprueba_filas(v_id, p_idarticulo, p_motivo, true, zq_usuario_sesion(), coalesce(p_fecha, to_char(zq_ahora(), 'DD/MM/YY')),
                            coalesce(p_hora, to_char(zq_ahora(), 'HH24:MI')), p_mensaje, 'respuesta del supervisor', zq_ahora());
END $$;

-- The answers of this login's keys typed in earlier transactions (none of this one's): each is
-- weighed here, against its request's PIN and the company's constant as they are now (the
-- approver must be a supervisor: a member of the group when the database has groups), and
-- approves its request's open exceptions (one of them when the article and the motive were
-- given) with its approver's name and the time it was typed, a key approving once (the request
-- then gets a new PIN, as after the third wrong key of a PIN), and only the rows the request held
-- when it was typed; each is written to the audit rows with the request's document, and each row
-- it approves with its own. Undone, every key stays unweighed, and so counted as wrong.
CREATE OR REPLACE FUNCTION zq_responde_claves_manuales(p_usuario text) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    -- Wrong keys a PIN allows, as the window does; the last one gives the request a new PIN.
    errados_pin CONSTANT integer := 3;
    constante text := zq_constante_autorizacion();
    grupos boolean := zq_hay_grupos();
    t record;
    v_tc text;
    v_idcomprobante text;
    v_cuenta text;
    v_pin text;
    v_aprobador text;
    v_valida boolean;
    v_cierra integer;
    v_fijada timestamp;
    n integer;
BEGIN
    FOR t IN SELECT * FROM ZQ_CLAVE_MANUAL_INTENTOS
              WHERE USUARIO = p_usuario AND RESULTADO IS NULL AND XACT <> txid_current() ORDER BY ID FOR UPDATE LOOP
        v_tc := NULL; v_idcomprobante := NULL; v_cuenta := NULL;
        SELECT TC::text, IDCOMPROBANTE::text, CUENTA::text INTO v_tc, v_idcomprobante, v_cuenta
          FROM MA_CLAVEPIN WHERE IDSOLICITUD = t.IDSOLICITUD::bpchar ORDER BY MOTIVO, IDARTICULO LIMIT 1;
        v_aprobador := t.APROBADOR;
        v_valida := t.VALIDA;  -- weighed already by a database made before
        IF v_valida IS NULL THEN
            -- The PIN's row is held while its key is weighed: keys from two logins count one by one.
            SELECT btrim(PIN) INTO v_pin FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = t.IDSOLICITUD::bpchar FOR UPDATE;
            SELECT btrim(NOMBRE::text) INTO v_aprobador FROM TA_USUARIOS
             WHERE btrim(ID::text) = btrim(coalesce(t.ID_APROBADOR, '')) AND (ESGRUPO = 0 OR ESGRUPO IS NULL) LIMIT 1;
            v_valida := coalesce(constante IS NOT NULL AND v_pin IS NOT NULL AND v_pin <> '' AND v_aprobador IS NOT NULL
                                 AND v_aprobador <> ''
                                 AND upper(coalesce(t.CLAVE, '')) = upper(zq_clave_autorizacion('PIN: ' || v_pin, constante))
                                 AND (NOT grupos OR zq_rol_en_grupo(current_database() || '.' || upper(v_aprobador), 'supervisores')),
                                 false);
        END IF;
        n := 0;
        v_cierra := t.CIERRA;
        IF v_valida THEN
            -- Only the rows the request held when the key was typed: they were fixed by then, and
            -- none has been added since. A request with no rows fixed before it approves nothing.
            SELECT FIJADA INTO v_fijada FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = t.IDSOLICITUD::bpchar;
            IF v_fijada IS NOT NULL AND v_fijada <= t.MOMENTO THEN
                n := zq_aprueba_filas(t.IDSOLICITUD, t.IDARTICULO, t.MOTIVO, false, v_aprobador, to_char(t.MOMENTO, 'DD/MM/YY'),
                                      to_char(t.MOMENTO, 'HH24:MI'), 'AUTORIZACION MANUAL', 'clave manual', t.MOMENTO);
            END IF;
            UPDATE ZQ_PIN_SOLICITUD SET PIN = zq_nuevo_pin(), INTENTOS = 0 WHERE IDSOLICITUD = t.IDSOLICITUD::bpchar;
            -- The road this key closed, counted as wrong while it was unweighed, opens again: the
            -- wrong ones are one fewer than the limit.
            IF v_cierra IS NOT NULL THEN
                UPDATE ZQ_CLAVE_MANUAL SET CERRADA = NULL WHERE USUARIO = t.USUARIO AND CERRADA = t.MOMENTO;
                v_cierra := NULL;
            END IF;
        ELSE
            UPDATE ZQ_PIN_SOLICITUD
               SET PIN = CASE WHEN INTENTOS + 1 >= errados_pin THEN zq_nuevo_pin() ELSE PIN END,
                   INTENTOS = CASE WHEN INTENTOS + 1 >= errados_pin THEN 0 ELSE INTENTOS + 1 END
             WHERE IDSOLICITUD = t.IDSOLICITUD::bpchar;
        END IF;
        PERFORM zq_audita_autorizacion(v_tc, v_idcomprobante, CASE WHEN v_valida THEN 'M' ELSE 'ER' END,
            'Clave manual ' || CASE WHEN v_valida THEN 'aceptada' ELSE 'rechazada' END || ', solicitud ' || t.IDSOLICITUD
            || coalesce(', motivo ' || btrim(t.MOTIVO), '') || ', aprobador '
            || coalesce(v_aprobador, '(ID ' || coalesce(t.ID_APROBADOR, '') || ')'), v_cuenta, t.MOMENTO);
        IF v_cierra IS NOT NULL THEN
            PERFORM zq_audita_autorizacion(v_tc, v_idcomprobante, 'ER',
                'Clave manual bloqueada para el usuario ' || t.USUARIO || ': ' || v_cierra
                || ' claves erradas en un día; la habilita de nuevo un supervisor', v_cuenta, t.MOMENTO);
        END IF;
        -- Weighed, the typed key is of no more use.
        UPDATE ZQ_CLAVE_MANUAL_INTENTOS
           SET VALIDA = v_valida, APROBADOR = v_aprobador, CIERRA = v_cierra, CLAVE = NULL,
               RESULTADO = CASE WHEN v_valida THEN n ELSE -1 END
         WHERE ID = t.ID;
    END LOOP;
END $$;
REVOKE EXECUTE ON FUNCTION zq_responde_claves_manuales(text) FROM PUBLIC;

-- The manual key road, in two steps. First the key: the supervisor's ID and the key he derived
-- from the PIN the server gave the request (for one of its exceptions when the article and the
-- motive are given). Only the requester, or a supervisor, types a key for a request; typed, the
-- key is for the rows the request holds, which are fixed then if they were not. The key is
-- only kept, with the transaction, and not looked at: whatever key comes, this transaction reads
-- and writes the same, so that neither its answer nor its work tells a right key from a wrong
-- one; one key a transaction. It is weighed by zq_resultado_clavepin_manual, in a later
-- transaction, and until then counts as wrong. Wrong keys count for the login, whatever the PIN
-- or the request: the key that brings the day's count to the setting's limit closes the login's
-- manual road, which stays closed, whatever key comes, until a supervisor opens it again
-- (zq_reabre_clave_manual), or that very key proves right. 0 once the key is kept; -2, with
-- nothing written, while the company has no constant; -3, audited, while the login's manual road
-- is closed.
CREATE OR REPLACE FUNCTION zq_autoriza_clavepin_manual(p_idsolicitud text, p_id_aprobador text, p_clave text,
                                                       p_idarticulo text DEFAULT NULL, p_motivo text DEFAULT NULL)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    constante text := zq_constante_autorizacion();
    ahora timestamp;
    grupos boolean := zq_hay_grupos();
    quien text := upper(zq_usuario_sesion());
    v_id text := btrim(coalesce(p_idsolicitud, ''));
    limite integer;
    v_desde timestamp;
    v_cerrada timestamp;
    errados integer;
    v_tc text;
    v_idcomprobante text;
    v_cuenta text;
    v_intento bigint;
BEGIN
    IF constante IS NULL THEN RETURN -2; END IF;
    limite := zq_limite_claves_erradas();
    -- A login's keys are counted one at a time, from every desk and connection it has: each
    -- kept key writes the login's row, so a transaction whose snapshot missed another's key
    -- (repeatable read) fails here rather than count without it.
    INSERT INTO ZQ_CLAVE_MANUAL (USUARIO) VALUES (quien) ON CONFLICT (USUARIO) DO NOTHING;
    SELECT m.DESDE, m.CERRADA INTO v_desde, v_cerrada FROM ZQ_CLAVE_MANUAL m WHERE m.USUARIO = quien FOR UPDATE;
    -- The key's time is the clock's once the row is held, not the transaction's start: a
    -- transaction begun before a supervisor opened the road again types a key that counts.
    ahora := zq_reloj();
    IF EXISTS (SELECT 1 FROM ZQ_CLAVE_MANUAL_INTENTOS WHERE USUARIO = quien AND XACT = txid_current()) THEN
        RAISE EXCEPTION 'Se tecleó ya una clave manual en esta transacción: su respuesta se lee después de confirmarla.'
            USING ERRCODE = 'object_not_in_prerequisite_state';
    END IF;
    IF zq_solicitud_ajena(v_id) THEN
        RAISE EXCEPTION 'La solicitud % es de otro usuario: sólo quien la pidió o un supervisor escribe su clave manual.', v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF grupos AND v_cerrada IS NOT NULL THEN
        SELECT TC::text, IDCOMPROBANTE::text, CUENTA::text INTO v_tc, v_idcomprobante, v_cuenta
          FROM MA_CLAVEPIN WHERE v_id <> '' AND IDSOLICITUD = v_id::bpchar ORDER BY MOTIVO, IDARTICULO LIMIT 1;
        PERFORM zq_audita_autorizacion(v_tc, v_idcomprobante, 'ER',
            'Clave manual bloqueada, solicitud ' || v_id || ': el usuario ' || quien || ' tecleó demasiadas claves erradas ('
            || to_char(v_cerrada, 'DD/MM/YYYY HH24:MI') || ')', v_cuenta);
        RETURN -3;
    END IF;
    -- The key is for the rows the request holds now: none is added afterwards.
    PERFORM zq_fija_solicitud(v_id, ahora);
    UPDATE ZQ_CLAVE_MANUAL SET TECLEADA = ahora WHERE USUARIO = quien;
    INSERT INTO ZQ_CLAVE_MANUAL_INTENTOS (USUARIO, MOMENTO, XACT, IDSOLICITUD, IDARTICULO, MOTIVO, ID_APROBADOR, CLAVE)
    VALUES (quien, ahora, txid_current(), v_id, p_idarticulo, p_motivo, left(p_id_aprobador, 50), left(coalesce(p_clave, ''), 50))
    RETURNING ID INTO v_intento;
    -- Counted with this one, and in the same transaction: the close is undone only with the key.
    IF grupos THEN
        SELECT count(*) INTO errados FROM ZQ_CLAVE_MANUAL_INTENTOS
         WHERE USUARIO = quien AND VALIDA IS NOT TRUE AND MOMENTO > ahora - interval '1 day' AND (v_desde IS NULL OR MOMENTO > v_desde);
        IF errados >= limite THEN
            UPDATE ZQ_CLAVE_MANUAL SET CERRADA = ahora WHERE USUARIO = quien;
            UPDATE ZQ_CLAVE_MANUAL_INTENTOS SET CIERRA = errados WHERE ID = v_intento;
        END IF;
    END IF;
    -- What the last week typed is kept; older answered keys go.
    DELETE FROM ZQ_CLAVE_MANUAL_INTENTOS WHERE USUARIO = quien AND RESULTADO IS NOT NULL AND MOMENTO < ahora - interval '7 days';
    RETURN 0;
END $$;

-- The second step: the answer to the last key this login typed for request p_idsolicitud, once
-- the transaction that typed it is over (the rows it approved, or -1: a wrong key or approver, or
-- no key typed, or the last one typed in this very transaction). It weighs every key of the login
-- still unweighed.
CREATE OR REPLACE FUNCTION zq_resultado_clavepin_manual(p_idsolicitud text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    quien text := upper(zq_usuario_sesion());
    r integer;
    x bigint;
BEGIN
    INSERT INTO ZQ_CLAVE_MANUAL (USUARIO) VALUES (quien) ON CONFLICT (USUARIO) DO NOTHING;
    PERFORM 1 FROM ZQ_CLAVE_MANUAL WHERE USUARIO = quien FOR UPDATE;
    PERFORM zq_responde_claves_manuales(quien);
    SELECT RESULTADO, XACT INTO r, x FROM ZQ_CLAVE_MANUAL_INTENTOS
     WHERE USUARIO = quien AND upper(IDSOLICITUD) = upper(btrim(coalesce(p_idsolicitud, '')))
     ORDER BY ID DESC LIMIT 1;
    IF x = txid_current() THEN RETURN -1; END IF;
    RETURN coalesce(r, -1);
END $$;

-- A supervisor's (or an administrator's) road to open again the manual key of the user
-- p_usuario, closed by wrong keys: from now on its wrong keys count from zero. The supervisor
-- runs it with his own login (psql: SELECT zq_reabre_clave_manual('VENDEDOR1');). Audited. 1
-- when the user's road was closed, 0 otherwise.
CREATE OR REPLACE FUNCTION zq_reabre_clave_manual(p_usuario text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    quien text := upper(btrim(coalesce(p_usuario, '')));
    estaba timestamp;
BEGIN
    IF zq_hay_grupos() AND NOT zq_en_grupo('supervisores') THEN
        RAISE EXCEPTION 'Sólo un supervisor o un administrador habilita de nuevo la clave manual de un usuario.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF quien = '' THEN
        RAISE EXCEPTION 'Falta el usuario cuya clave manual se habilita.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT CERRADA INTO estaba FROM ZQ_CLAVE_MANUAL WHERE USUARIO = quien FOR UPDATE;
    UPDATE ZQ_CLAVE_MANUAL SET CERRADA = NULL, DESDE = zq_ahora(), ABIERTA_POR = zq_usuario_sesion() WHERE USUARIO = quien;
    IF estaba IS NULL THEN RETURN 0; END IF;
    PERFORM zq_audita_autorizacion('', '', 'M', 'Clave manual habilitada de nuevo para el usuario ' || quien, '');
    RETURN 1;
END $$;

-- The record of a credit excess the settings let through of document p_tc p_id, customer p_cuenta
-- and total p_importe, in user p_usuario's name: once for the document (the save's judge writes
-- it, and the desk's own call after the save then finds it).
CREATE OR REPLACE FUNCTION zq_anota_credito_excedido(p_tc text, p_id text, p_cuenta text, p_importe numeric, p_usuario text)
    RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    ahora timestamp := zq_reloj();
BEGIN
    IF EXISTS (SELECT 1 FROM MA_CLAVEPIN k WHERE k.TC = p_tc::bpchar AND k.IDCOMPROBANTE = p_id::bpchar AND k.MOTIVO = '02'
                                            AND k.AUTORIZADO = 1 AND btrim(k.IDSOLICITUD::text) = ''
                                            AND k.MENSAJE_2 = (chr(160) || 'La configuracion del sistema lo autoriza automaticamente')::bpchar) THEN
        RETURN;
    END IF;
    INSERT INTO MA_CLAVEPIN (FECHASOLICITUD, HORASOLICITUD, TC, IDCOMPROBANTE, MOTIVO, MENSAJE_1, AUTORIZADO, MENSAJE_2, USUARIO,
                             CUENTA, IMPORTE, SOLICITANTE, SOLICITADA)
    VALUES (to_char(ahora, 'DD/MM/YY'), to_char(ahora, 'HH24:MI'), p_tc, p_id, '02', 'Credito Excedido', 1,
            chr(160) || 'La configuracion del sistema lo autoriza automaticamente', p_usuario, p_cuenta, p_importe, p_usuario, ahora);
END $$;

-- The record of a credit excess the settings let through ("02", approved by the configuration)
-- of the stored document p_tc p_idcomprobante (an invoice, a proforma or a delivery note, written
-- earlier in the same save): written here, in the session's own name, with the document's
-- customer and amount, when the document's own sale condition is cash or next day, or when
-- "LimiteCreditoSoloAviso" is "SI" and "PideClave_LimiteCredito" does not ask for a supervisor;
-- refused otherwise, and for a document that is not stored, or (with groups) that this
-- transaction's save did not write: the record is of the session's own save. It belongs to no
-- request, so it approves nothing else. On a database without groups (one login for every desk)
-- the desk names its user. A record the save's judge already wrote is not written twice.
CREATE OR REPLACE FUNCTION zq_registra_credito_excedido(p_tc text, p_idcomprobante text, p_usuario text DEFAULT NULL)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_cuenta text;
    v_importe numeric;
    v_condicion text;
    dias integer;
    pide text;
    aviso text;
    v_usuario text;
BEGIN
    SELECT c.CUENTA::text, c.IMPORTE, c.IDCOND_CPRA_VTA::text INTO v_cuenta, v_importe, v_condicion FROM V_MV_CPTE c
     WHERE c.TC = coalesce(p_tc, '')::bpchar AND c.IDCOMPROBANTE = coalesce(p_idcomprobante, '')::bpchar
       AND coalesce(c.IDCOMPLEMENTO, 0) = 0 AND upper(btrim(c.TC::text)) IN ('FC', 'FP', 'RM')
     LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El comprobante % % no está grabado: no hay crédito excedido que registrar.',
            btrim(coalesce(p_tc, '')), btrim(coalesce(p_idcomprobante, ''))
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF zq_hay_grupos() AND NOT zq_grabado_en_esta_transaccion(p_tc, p_idcomprobante) THEN
        RAISE EXCEPTION 'El comprobante % % no lo grabó esta transacción: su crédito excedido lo registra su propia grabación.',
            btrim(coalesce(p_tc, '')), btrim(coalesce(p_idcomprobante, ''))
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT CANTIDADDIAS INTO dias FROM V_TA_CPRA_VTA WHERE IDCOND_CPRA_VTA = coalesce(v_condicion, '')::bpchar LIMIT 1;
    SELECT btrim(VALOR::text) INTO pide FROM TA_CONFIGURACION WHERE CLAVE = 'PideClave_LimiteCredito'::bpchar LIMIT 1;
    SELECT btrim(VALOR::text) INTO aviso FROM TA_CONFIGURACION WHERE CLAVE = 'LimiteCreditoSoloAviso'::bpchar LIMIT 1;
    IF NOT (coalesce(dias, 0) <= 1
            OR ((coalesce(pide, '') = '' OR upper(pide) = 'NO') AND upper(coalesce(aviso, '')) = 'SI')) THEN
        RAISE EXCEPTION 'La configuración no autoriza grabar el comprobante % % con el crédito excedido: lo autoriza un supervisor.',
            btrim(coalesce(p_tc, '')), btrim(coalesce(p_idcomprobante, ''))
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_usuario := CASE WHEN zq_hay_grupos() THEN zq_usuario_sesion() ELSE coalesce(nullif(btrim(p_usuario), ''), zq_usuario_sesion()) END;
    PERFORM zq_anota_credito_excedido(p_tc, p_idcomprobante, v_cuenta, v_importe, v_usuario);
    RETURN 1;
END $$;

-- A request from a desk login held to the desk's rights carries who asked and when by the
-- server's own account, so that its validity and who may take it cannot be written in, and its id
-- as the functions read it (trimmed, printable ASCII); a request of another user is not added
-- to, nor one whose rows are fixed (sent, its PIN read, or a key typed for it): what is asked
-- after that is asked in a request of its own. The request's row is held while the row goes in,
-- so that its rows are never fixed halfway through. A row of a stored document carries that
-- document's customer and total, whatever the desk wrote (a discount's row, the desk's total).
CREATE OR REPLACE FUNCTION zq_guarda_solicitud() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_id text := btrim(coalesce(NEW.IDSOLICITUD::text, ''));
    dueno text;
    v_fijada timestamp;
    d record;
BEGIN
    NEW.SOLICITANTE := zq_usuario_sesion();
    NEW.SOLICITADA := zq_reloj();
    NEW.CONSUMIDA := 0;
    NEW.IDSOLICITUD := v_id;
    SELECT * INTO d FROM zq_documento_de_solicitud(NEW.TC::text, NEW.IDCOMPROBANTE::text);
    IF FOUND THEN
        NEW.CUENTA := d.cuenta;
        IF NOT zq_importe_del_escritorio(NEW.MOTIVO::text) THEN NEW.IMPORTE := d.importe; END IF;
    END IF;
    -- The desk's ids are letters and digits: one with other characters (a tab, a no-break space,
    -- a soft hyphen) would read as another request's to whoever answers it.
    IF NOT zq_clave_imprimible(v_id) THEN
        RAISE EXCEPTION 'El número de solicitud % lleva caracteres que no se imprimen: no se guarda.', v_id
            USING ERRCODE = 'check_violation';
    END IF;
    IF v_id <> '' THEN
        dueno := coalesce(zq_duenio_solicitud(v_id), zq_usuario_sesion());
        IF zq_es_usuario_sesion(dueno) THEN
            IF NOT EXISTS (SELECT 1 FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = v_id::bpchar) THEN
                INSERT INTO ZQ_PIN_SOLICITUD (IDSOLICITUD, SOLICITANTE, PIN) VALUES (v_id, zq_usuario_sesion(), zq_nuevo_pin())
                ON CONFLICT (IDSOLICITUD) DO NOTHING;
            END IF;
            -- Who holds it now (another user may have asked it meanwhile), and whether it is fixed.
            SELECT SOLICITANTE, FIJADA INTO dueno, v_fijada FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = v_id::bpchar FOR SHARE;
        END IF;
        IF NOT zq_es_usuario_sesion(dueno) THEN
            RAISE EXCEPTION 'La solicitud % es de otro usuario: no se le agregan excepciones.', v_id
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF v_fijada IS NOT NULL THEN
            RAISE EXCEPTION 'La solicitud % ya se envió o dio su PIN (%): no se le agregan excepciones, que se piden en una solicitud nueva.',
                v_id, to_char(v_fijada, 'DD/MM/YYYY HH24:MI:SS') USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    RETURN NEW;
END $$;

-- The audit rows the server's functions write are the server's: a login held to the desk's
-- rights writes none under their process names (the desk's own audit rows name the program as
-- their process), so that what the audit says the server did, approved or stored is what it
-- did. The names: the approval roads' (here), the prices' (06-precios.sql), the annulment's
-- (07-anulacion.sql), the modification's (07-grabacion.sql) and the CAE's (09-electronica.sql);
-- a function that writes an audit row under a new one adds it here. Read as a person reads
-- them: without case, accents, blanks,
-- punctuation or characters that print nothing; and a name in any letters but plain ones is
-- none the desk writes (letters of another script or width read as a reserved name's).
CREATE OR REPLACE FUNCTION zq_proceso_del_servidor(p_proceso text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_proceso, '') COLLATE "C" ~ '[^ -~]' OR regexp_replace(lower(translate(coalesce(p_proceso, '') COLLATE "C",
                                          'ÁÀÂÄÃÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜÑÇáàâäãéèêëíìîïóòôöõúùûüñç',
                                          'AAAAAEEEEIIIIOOOOOUUUUNCaaaaaeeeeiiiiooooouuuunc')),
                          '[^a-z0-9]', '', 'g')
           IN ('autorizacionmanual', 'excepcionautorizada', 'preciosenelservidor', 'zqanulacomprobante',
               'zqcaeresuelve', 'zqcaeguarda', 'vmvcpteelectronicos', 'zqgrabacomprobante')
$$;

CREATE OR REPLACE FUNCTION zq_guarda_auditoria_aprobacion() RETURNS trigger
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    RAISE EXCEPTION 'Las filas de auditoría del proceso "%" las escribe el servidor.', btrim(NEW.PROCESO::text)
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- The guards of the approval requests, put in place with the others once the groups exist (a
-- request is a row policy: the owner and superusers are not subject to it). Run again, it puts
-- them back as written here.
CREATE OR REPLACE FUNCTION zq_protege_autorizaciones() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    cajeros text := quote_ident(zq_nombre_grupo('cajeros'));
    supervisores text := quote_ident(zq_nombre_grupo('supervisores'));
    administradores text := quote_ident(zq_nombre_grupo('administradores'));
    grupos text := cajeros || ', ' || supervisores || ', ' || administradores;
    es_admin text := format('pg_has_role(current_user, %L, ''MEMBER'')', zq_nombre_grupo('administradores'));
    f text;
BEGIN
    -- A desk asks, withdraws and takes its own; an approval comes only through the functions.
    DROP TRIGGER IF EXISTS zq_guarda ON MA_CLAVEPIN;
    EXECUTE format('CREATE TRIGGER zq_guarda BEFORE INSERT ON MA_CLAVEPIN FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_solicitud()', zq_cuando_sujeto());
    DROP TRIGGER IF EXISTS zq_pin ON MA_CLAVEPIN;
    ALTER TABLE MA_CLAVEPIN ENABLE ROW LEVEL SECURITY;
    DROP POLICY IF EXISTS zq_lee ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_pide ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_retira ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_cambia ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_consume ON MA_CLAVEPIN;
    -- A request not sent is its requester's alone (and the administrators'); sent, the others see
    -- it once its rows are fixed, so that a supervisor answers only what he could read. A row of
    -- no request (the credit excess the settings let through) is seen by all.
    EXECUTE format('CREATE POLICY zq_lee ON MA_CLAVEPIN FOR SELECT USING (zq_es_usuario_sesion(SOLICITANTE::text) OR %s '
                   'OR (ENVIADA = 1 AND (btrim(IDSOLICITUD::text) = '''' OR zq_solicitud_fijada(IDSOLICITUD::text))))', es_admin);
    -- A desk writes requests still to be answered; an approved row (the credit excess the settings
    -- let through included) is written by the functions alone.
    CREATE POLICY zq_pide ON MA_CLAVEPIN FOR INSERT WITH CHECK (AUTORIZADO IS NULL OR AUTORIZADO <> 1);
    -- A desk withdraws its own requests; a stored document keeps its approvals as the record of
    -- who gave them, and a request a save took stays as that save's.
    EXECUTE format('CREATE POLICY zq_retira ON MA_CLAVEPIN FOR DELETE USING (%s OR (zq_es_usuario_sesion(SOLICITANTE::text) '
                   'AND coalesce(CONSUMIDA, 0) = 0 AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = MA_CLAVEPIN.TC '
                   'AND c.IDCOMPROBANTE = MA_CLAVEPIN.IDCOMPROBANTE)))', es_admin);
    EXECUTE format('CREATE POLICY zq_cambia ON MA_CLAVEPIN FOR UPDATE USING (%s) WITH CHECK (%s)', es_admin, es_admin);
    -- The save that commits takes its own approved request, once (its one writable column), while
    -- the approval counts: "MinutosVigenciaAutorizacion" minutes after its request, on the server's
    -- clock that wrote the request's time, in the zone the schema fixed (no session's TimeZone
    -- moves either).
    CREATE POLICY zq_consume ON MA_CLAVEPIN FOR UPDATE
        USING (AUTORIZADO = 1 AND coalesce(CONSUMIDA, 0) = 0 AND zq_es_usuario_sesion(SOLICITANTE::text)
               AND SOLICITADA >= zq_reloj() - make_interval(mins => zq_minutos_vigencia()))
        WITH CHECK (AUTORIZADO = 1 AND CONSUMIDA = 1 AND zq_es_usuario_sesion(SOLICITANTE::text));

    DROP TRIGGER IF EXISTS zq_auditoria_aprobacion ON V_MV_CPTEACCIONES;
    EXECUTE format('CREATE TRIGGER zq_auditoria_aprobacion BEFORE INSERT OR UPDATE ON V_MV_CPTEACCIONES FOR EACH ROW '
                   'WHEN (%s AND zq_proceso_del_servidor(NEW.PROCESO::text)) '
                   'EXECUTE FUNCTION zq_guarda_auditoria_aprobacion()', zq_cuando_sujeto());

    -- Who calls what: the constant, the PINs, the wrong keys and the key's arithmetic are for the
    -- functions only.
    FOREACH f IN ARRAY ARRAY['zq_constante_autorizacion()', 'zq_limite_claves_erradas()', 'zq_nuevo_pin()',
                             'zq_duenio_solicitud(text)', 'zq_solicitud_ajena(text)', 'zq_pin_solicitud(text)',
                             'zq_clave_autorizacion(text, text)', 'zq_clavepin_sin_responder(integer, text)',
                             'zq_audita_autorizacion(text, text, text, text, text, timestamp, text)', 'zq_envia_solicitud(text)',
                             'zq_fija_solicitud(text, timestamp)', 'zq_solicitud_fijada(text)', 'zq_documento_de_solicitud(text, text)',
                             'zq_aprueba_filas(text, text, text, boolean, text, text, text, text, text, timestamp)',
                             'zq_guarda_solicitud()', 'zq_guarda_auditoria_aprobacion()', 'zq_protege_autorizaciones()',
                             'zq_autoriza_clavepin(text, text, text, text, text, text)',
                             'zq_autoriza_clavepin_manual(text, text, text, text, text)',
                             'zq_responde_claves_manuales(text)', 'zq_resultado_clavepin_manual(text)',
                             'zq_reabre_clave_manual(text)',
                             'zq_registra_credito_excedido(text, text, text)',
                             'zq_anota_credito_excedido(text, text, text, numeric, text)'] LOOP
        EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC, %s', f, grupos);
    END LOOP;
    FOREACH f IN ARRAY ARRAY['ZQ_PIN_SOLICITUD', 'ZQ_CLAVE_MANUAL', 'ZQ_CLAVE_MANUAL_INTENTOS'] LOOP
        EXECUTE format('REVOKE ALL ON TABLE %s FROM PUBLIC, %s', f, grupos);
    END LOOP;
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_pin_solicitud(text) TO %s', cajeros);
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_envia_solicitud(text) TO %s', cajeros);
    -- The row policy of the requests asks it for every group.
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_solicitud_fijada(text) TO %s', cajeros);
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_autoriza_clavepin_manual(text, text, text, text, text) TO %s', cajeros);
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_resultado_clavepin_manual(text) TO %s', cajeros);
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_registra_credito_excedido(text, text, text) TO %s', cajeros);
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_autoriza_clavepin(text, text, text, text, text, text) TO %s', supervisores);
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_reabre_clave_manual(text) TO %s', supervisores);
END $$;
