-- Supervisor approvals at the server. A request's PIN is issued by the server when the request
-- is stored and kept with it; the manual key is weighed against that PIN and the company's
-- constant, which only these functions read; the credit excess the settings let through is
-- recorded by a function that reads them. Runs when a database is made (after its tables) and
-- again whenever its groups are given: every statement may run any number of times.

-- A database made before requests carried their PIN gets its columns. Nothing happens before the
-- tables are made.
DO $$
BEGIN
    IF to_regclass('ma_clavepin') IS NOT NULL THEN
        ALTER TABLE MA_CLAVEPIN
            ADD COLUMN IF NOT EXISTS PIN bpchar COLLATE ci_as CHECK (cabe_texto(PIN, 9)),
            ADD COLUMN IF NOT EXISTS INTENTOS SMALLINT DEFAULT 0;
    END IF;
END $$;

-- The company's approval constant: none until an administrator sets "CONSTANTEAUTORIZACION".
-- Read by the approval functions alone (no desk group may call it), wherever the value is kept.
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

-- A PIN: two numbers of 1000 to 9999 from the server's strong random source, joined by "-".
CREATE OR REPLACE FUNCTION zq_nuevo_pin() RETURNS text
    LANGUAGE sql VOLATILE AS $$
    SELECT (1000 + ('x' || left(md5(gen_random_uuid()::text), 7))::bit(28)::integer % 9000)::text || '-'
        || (1000 + ('x' || left(md5(gen_random_uuid()::text), 7))::bit(28)::integer % 9000)::text
$$;
REVOKE EXECUTE ON FUNCTION zq_nuevo_pin() FROM PUBLIC;

-- A stored request takes the PIN of its request (the first row of the request gets a new one) and
-- its count of wrong keys; whatever the writer put there is not kept. A row of no request (the
-- credit excess record) has none.
CREATE OR REPLACE FUNCTION zq_emite_pin() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    dado text;
    errados integer;
BEGIN
    NEW.PIN := NULL;
    NEW.INTENTOS := 0;
    IF btrim(coalesce(NEW.IDSOLICITUD::text, '')) <> '' THEN
        SELECT PIN::text, coalesce(INTENTOS, 0) INTO dado, errados FROM MA_CLAVEPIN
         WHERE IDSOLICITUD = NEW.IDSOLICITUD AND PIN IS NOT NULL LIMIT 1;
        NEW.PIN := coalesce(dado, zq_nuevo_pin());
        NEW.INTENTOS := coalesce(errados, 0);
    END IF;
    RETURN NEW;
END $$;
REVOKE EXECUTE ON FUNCTION zq_emite_pin() FROM PUBLIC;

DO $$
BEGIN
    IF to_regclass('ma_clavepin') IS NOT NULL THEN
        DROP TRIGGER IF EXISTS zq_pin ON MA_CLAVEPIN;
        CREATE TRIGGER zq_pin BEFORE INSERT ON MA_CLAVEPIN FOR EACH ROW EXECUTE FUNCTION zq_emite_pin();
    END IF;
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

-- The approval functions of earlier forms: by the document's key, and the manual key road that
-- took the PIN, the document and the time from its caller.
DROP FUNCTION IF EXISTS zq_autoriza_clavepin(text, text, text, text, text, text, text);
DROP FUNCTION IF EXISTS zq_autoriza_clavepin_manual(text, text, text, text, text, text, text, text, text);
DROP FUNCTION IF EXISTS zq_autoriza_clavepin_manual(text, text, text, text, text, text, text, text, text, text);

-- A supervisor's approval of a request, known by its id (one exception of it when the article
-- and the motive are given): only a member of the supervisors' group may give it; the approver
-- is the session's own user. A request already taken by a save is not approved again. The
-- number of request rows approved.
CREATE OR REPLACE FUNCTION zq_autoriza_clavepin(p_idsolicitud text, p_idarticulo text DEFAULT NULL, p_motivo text DEFAULT NULL,
                                                p_fecha text DEFAULT NULL, p_hora text DEFAULT NULL,
                                                p_mensaje text DEFAULT 'AUTORIZADO') RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    n integer;
BEGIN
    IF zq_hay_grupos() AND NOT zq_en_grupo('supervisores') THEN
        RAISE EXCEPTION 'El usuario % no es supervisor: no puede autorizar.', zq_usuario_sesion()
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    UPDATE MA_CLAVEPIN
       SET USUARIO = zq_usuario_sesion(), FECHA = coalesce(p_fecha, to_char(now(), 'DD/MM/YY')),
           HORA = coalesce(p_hora, to_char(now(), 'HH24:MI')), AUTORIZADO = 1, MENSAJE_2 = p_mensaje
     WHERE btrim(coalesce(p_idsolicitud, '')) <> '' AND IDSOLICITUD = p_idsolicitud::bpchar
       AND (p_idarticulo IS NULL OR IDARTICULO = p_idarticulo::bpchar) AND (p_motivo IS NULL OR MOTIVO = p_motivo::bpchar)
       AND coalesce(CONSUMIDA, 0) = 0 AND zq_clavepin_sin_responder(AUTORIZADO, USUARIO::text);
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- The manual key road: the supervisor's ID and the key he derived from the PIN the server gave
-- the request, for the request's open exceptions (one of them when the article and the motive
-- are given). The approver must be a supervisor (a member of the group when the database has
-- groups); a key approves once, after which, as after the last wrong key, the request gets a new
-- PIN. Every try is written to the audit rows with the request's document, by the server's clock.
-- The number of request rows approved; -1 when the key or the approver is refused; -2, with
-- nothing written, while the company has no constant.
CREATE OR REPLACE FUNCTION zq_autoriza_clavepin_manual(p_idsolicitud text, p_id_aprobador text, p_clave text,
                                                       p_idarticulo text DEFAULT NULL, p_motivo text DEFAULT NULL)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    -- Wrong keys a PIN allows, as the window does; the last one gives the request a new PIN.
    maximo_errados CONSTANT integer := 3;
    constante text := zq_constante_autorizacion();
    ahora timestamp := localtimestamp;
    v_tc text;
    v_idcomprobante text;
    v_cuenta text;
    v_pin text;
    v_errados integer;
    aprobador text;
    valida boolean;
    n integer := 0;
BEGIN
    IF constante IS NULL THEN RETURN -2; END IF;
    -- The request's rows are held while its key is weighed: tries from two desks count one by one.
    PERFORM 1 FROM MA_CLAVEPIN WHERE btrim(coalesce(p_idsolicitud, '')) <> '' AND IDSOLICITUD = p_idsolicitud::bpchar FOR UPDATE;
    SELECT TC::text, IDCOMPROBANTE::text, CUENTA::text, btrim(PIN::text), coalesce(INTENTOS, 0)
      INTO v_tc, v_idcomprobante, v_cuenta, v_pin, v_errados
      FROM MA_CLAVEPIN
     WHERE btrim(coalesce(p_idsolicitud, '')) <> '' AND IDSOLICITUD = p_idsolicitud::bpchar
     ORDER BY (PIN IS NULL), MOTIVO, IDARTICULO LIMIT 1;
    SELECT btrim(NOMBRE::text) INTO aprobador FROM TA_USUARIOS
     WHERE btrim(ID::text) = btrim(coalesce(p_id_aprobador, '')) AND (ESGRUPO = 0 OR ESGRUPO IS NULL) LIMIT 1;
    valida := v_pin IS NOT NULL AND v_pin <> '' AND aprobador IS NOT NULL AND aprobador <> ''
              AND upper(coalesce(p_clave, '')) = upper(zq_clave_autorizacion('PIN: ' || v_pin, constante))
              AND (NOT zq_hay_grupos() OR zq_rol_en_grupo(current_database() || '.' || upper(aprobador), 'supervisores'));
    IF valida THEN
        UPDATE MA_CLAVEPIN
           SET USUARIO = aprobador, FECHA = to_char(ahora, 'DD/MM/YY'), HORA = to_char(ahora, 'HH24:MI'), AUTORIZADO = 1,
               MENSAJE_2 = 'AUTORIZACION MANUAL'
         WHERE IDSOLICITUD = p_idsolicitud::bpchar
           AND (p_idarticulo IS NULL OR IDARTICULO = p_idarticulo::bpchar) AND (p_motivo IS NULL OR MOTIVO = p_motivo::bpchar)
           AND coalesce(CONSUMIDA, 0) = 0 AND zq_clavepin_sin_responder(AUTORIZADO, USUARIO::text);
        GET DIAGNOSTICS n = ROW_COUNT;
    END IF;
    IF v_pin IS NOT NULL THEN
        IF valida OR v_errados + 1 >= maximo_errados THEN
            v_pin := zq_nuevo_pin();
            UPDATE MA_CLAVEPIN SET PIN = v_pin, INTENTOS = 0 WHERE IDSOLICITUD = p_idsolicitud::bpchar;
        ELSE
            UPDATE MA_CLAVEPIN SET INTENTOS = v_errados + 1 WHERE IDSOLICITUD = p_idsolicitud::bpchar;
        END IF;
    END IF;
    INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER,
                                   PROCESO, PROCESOLOTE, CUENTA)
    VALUES (left(coalesce(btrim(v_tc), ''), 4), left(coalesce(btrim(v_idcomprobante), ''), 30), 0,
            CASE WHEN valida THEN 'M' ELSE 'ER' END, to_char(ahora, 'DD/MM/YYYY HH24:MI:SS'), left(zq_usuario_sesion(), 50),
            left(coalesce(inet_client_addr()::text, ''), 50),
            left('Clave manual ' || CASE WHEN valida THEN 'aceptada' ELSE 'rechazada' END || ', solicitud '
                 || btrim(coalesce(p_idsolicitud, '')) || coalesce(', motivo ' || btrim(p_motivo), '') || ', aprobador '
                 || coalesce(aprobador, '(ID ' || coalesce(p_id_aprobador, '') || ')'), 255),
            'Autorizacion manual', '', left(coalesce(btrim(v_cuenta), ''), 15));
    RETURN CASE WHEN valida THEN n ELSE -1 END;
END $$;

-- The record of a credit excess the settings let through ("02", approved by the configuration):
-- written here, in the session's own name, when the document's sale condition is cash or next
-- day, or when "LimiteCreditoSoloAviso" is "SI" and "PideClave_LimiteCredito" does not ask for a
-- supervisor; refused otherwise. It belongs to no request, so it approves nothing else. On a
-- database without groups (one login for every desk) the desk names its user.
CREATE OR REPLACE FUNCTION zq_registra_credito_excedido(p_tc text, p_idcomprobante text, p_condicion text,
                                                        p_usuario text DEFAULT NULL) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    ahora timestamp := localtimestamp;
    dias integer;
    pide text;
    aviso text;
BEGIN
    SELECT CANTIDADDIAS INTO dias FROM V_TA_CPRA_VTA WHERE IDCOND_CPRA_VTA = coalesce(p_condicion, '')::bpchar LIMIT 1;
    SELECT btrim(VALOR::text) INTO pide FROM TA_CONFIGURACION WHERE CLAVE = 'PideClave_LimiteCredito'::bpchar LIMIT 1;
    SELECT btrim(VALOR::text) INTO aviso FROM TA_CONFIGURACION WHERE CLAVE = 'LimiteCreditoSoloAviso'::bpchar LIMIT 1;
    IF NOT (coalesce(dias, 0) <= 1
            OR ((coalesce(pide, '') = '' OR upper(pide) = 'NO') AND upper(coalesce(aviso, '')) = 'SI')) THEN
        RAISE EXCEPTION 'La configuración no autoriza grabar el comprobante % % con el crédito excedido: lo autoriza un supervisor.',
            btrim(coalesce(p_tc, '')), btrim(coalesce(p_idcomprobante, ''))
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO MA_CLAVEPIN (FECHASOLICITUD, HORASOLICITUD, TC, IDCOMPROBANTE, MOTIVO, MENSAJE_1, AUTORIZADO, MENSAJE_2, USUARIO)
    VALUES (to_char(ahora, 'DD/MM/YY'), to_char(ahora, 'HH24:MI'), p_tc, p_idcomprobante, '02', 'Credito Excedido', 1,
            chr(160) || 'La configuracion del sistema lo autoriza automaticamente',
            CASE WHEN zq_hay_grupos() THEN zq_usuario_sesion() ELSE coalesce(nullif(btrim(p_usuario), ''), zq_usuario_sesion()) END);
    RETURN 1;
END $$;

-- A request from a desk login carries who asked and when by the server's own account, so that
-- its validity and who may take it cannot be written in.
CREATE OR REPLACE FUNCTION zq_guarda_solicitud() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF zq_en_grupo('cajeros') THEN
        NEW.SOLICITANTE := zq_usuario_sesion();
        NEW.SOLICITADA := localtimestamp;
        NEW.CONSUMIDA := 0;
    END IF;
    RETURN NEW;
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
    f text;
BEGIN
    -- A desk asks, withdraws and takes its own; an approval comes only through the functions.
    DROP TRIGGER IF EXISTS zq_guarda ON MA_CLAVEPIN;
    CREATE TRIGGER zq_guarda BEFORE INSERT ON MA_CLAVEPIN FOR EACH ROW EXECUTE FUNCTION zq_guarda_solicitud();
    DROP TRIGGER IF EXISTS zq_pin ON MA_CLAVEPIN;
    CREATE TRIGGER zq_pin BEFORE INSERT ON MA_CLAVEPIN FOR EACH ROW EXECUTE FUNCTION zq_emite_pin();
    ALTER TABLE MA_CLAVEPIN ENABLE ROW LEVEL SECURITY;
    DROP POLICY IF EXISTS zq_lee ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_pide ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_retira ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_cambia ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_consume ON MA_CLAVEPIN;
    CREATE POLICY zq_lee ON MA_CLAVEPIN FOR SELECT USING (true);
    -- A desk writes requests still to be answered; an approved row (the credit excess the settings
    -- let through included) is written by the functions alone.
    CREATE POLICY zq_pide ON MA_CLAVEPIN FOR INSERT WITH CHECK (AUTORIZADO IS NULL OR AUTORIZADO <> 1);
    -- A desk withdraws its own requests; a stored document keeps its approvals as the record of
    -- who gave them, and a request a save took stays as that save's.
    CREATE POLICY zq_retira ON MA_CLAVEPIN FOR DELETE USING (
        zq_en_grupo('administradores')
        OR (zq_es_usuario_sesion(SOLICITANTE::text) AND coalesce(CONSUMIDA, 0) = 0
            AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = MA_CLAVEPIN.TC AND c.IDCOMPROBANTE = MA_CLAVEPIN.IDCOMPROBANTE)));
    CREATE POLICY zq_cambia ON MA_CLAVEPIN FOR UPDATE
        USING (zq_en_grupo('administradores')) WITH CHECK (zq_en_grupo('administradores'));
    -- The save that commits takes its own approved request, once (its one writable column).
    CREATE POLICY zq_consume ON MA_CLAVEPIN FOR UPDATE
        USING (AUTORIZADO = 1 AND coalesce(CONSUMIDA, 0) = 0 AND zq_es_usuario_sesion(SOLICITANTE::text))
        WITH CHECK (AUTORIZADO = 1 AND CONSUMIDA = 1 AND zq_es_usuario_sesion(SOLICITANTE::text));

    -- Who calls what: the constant, the PIN and the key's arithmetic are for the functions only.
    FOREACH f IN ARRAY ARRAY['zq_constante_autorizacion()', 'zq_nuevo_pin()', 'zq_emite_pin()',
                             'zq_clave_autorizacion(text, text)', 'zq_clavepin_sin_responder(integer, text)',
                             'zq_guarda_solicitud()', 'zq_protege_autorizaciones()',
                             'zq_autoriza_clavepin(text, text, text, text, text, text)',
                             'zq_autoriza_clavepin_manual(text, text, text, text, text)',
                             'zq_registra_credito_excedido(text, text, text, text)'] LOOP
        EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC, %s', f, grupos);
    END LOOP;
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_autoriza_clavepin_manual(text, text, text, text, text) TO %s', cajeros);
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_registra_credito_excedido(text, text, text, text) TO %s', cajeros);
    EXECUTE format('GRANT EXECUTE ON FUNCTION zq_autoriza_clavepin(text, text, text, text, text, text) TO %s', supervisores);
END $$;
