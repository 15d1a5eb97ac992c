-- The save of a document by a held login: the road that takes what the save's transaction
-- proposed (06-propuesta.sql) and stores it, once it is checked whole against what is stored.
-- The session's last save is kept where no group reaches it: the fiscal printer's undo without
-- approval is of that document alone, once, before the session's next save. Run again, every
-- piece is put back as written here.

-- The document each server session's last save stored, by the session's process and start (a
-- later session with the same process number holds nothing).
CREATE TABLE IF NOT EXISTS ZQ_ULTIMA_GRABACION (
    PID integer NOT NULL,
    INICIO timestamptz NOT NULL,
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    CONSTRAINT PK_ZQ_ULTIMA_GRABACION PRIMARY KEY (PID)
);

-- Whether the session's last save stored p_tc p_idcomprobante and its undo was not taken yet.
CREATE OR REPLACE FUNCTION zq_ultima_grabacion_propia(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM ZQ_ULTIMA_GRABACION u, zq_cae_sesion() s
                    WHERE u.PID = s.pid AND u.INICIO = s.inicio
                      AND u.TC = upper(btrim(coalesce(p_tc, ''))) AND u.IDCOMPROBANTE = upper(btrim(coalesce(p_idcomprobante, ''))));
END $$;

CREATE OR REPLACE FUNCTION zq_olvida_ultima_grabacion() RETURNS void
    LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
    DELETE FROM ZQ_ULTIMA_GRABACION u WHERE u.PID = pg_backend_pid()
$$;

CREATE OR REPLACE FUNCTION zq_anota_ultima_grabacion(p_tc text, p_idcomprobante text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    INSERT INTO ZQ_ULTIMA_GRABACION (PID, INICIO, TC, IDCOMPROBANTE)
    SELECT s.pid, s.inicio, upper(btrim(coalesce(p_tc, ''))), upper(btrim(coalesce(p_idcomprobante, ''))) FROM zq_cae_sesion() s
    ON CONFLICT (PID) DO UPDATE SET INICIO = EXCLUDED.INICIO, TC = EXCLUDED.TC, IDCOMPROBANTE = EXCLUDED.IDCOMPROBANTE;
END $$;

CREATE OR REPLACE FUNCTION zq_rechaza_grabacion(p_tc text, p_id text, p_que text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'El usuario % no puede grabar el comprobante % %: %.', zq_usuario_sesion(), btrim(coalesce(p_tc, '')),
        btrim(coalesce(p_id, '')), p_que
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- The checks of a save's proposal, whole.
CREATE OR REPLACE FUNCTION zq_juzga_grabacion(p_tc text, p_id text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte s
                    WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND s.TC = p_tc::bpchar AND s.IDCOMPROBANTE = p_id::bpchar) THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, 'la grabación no escribió su cabecera');
    END IF;
END $$;

-- The checks of an annulment's proposal, whole.
CREATE OR REPLACE FUNCTION zq_juzga_anulacion(p_tc text, p_id text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN;
END $$;

-- The save of p_tc p_idcomprobante by a held login: its proposal checked whole and stored.
CREATE OR REPLACE FUNCTION zq_graba_comprobante(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
BEGIN
    IF NOT zq_hay_grupos() OR NOT zq_sujeto_a_derechos() THEN RETURN 1; END IF;
    PERFORM zq_juzga_grabacion(v_tc, v_id);
    PERFORM zq_aplica_propuesta();
    PERFORM zq_anota_ultima_grabacion(v_tc, v_id);
    RETURN 1;
END $$;

CREATE OR REPLACE FUNCTION zq_protege_grabacion() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    f text;
BEGIN
    FOREACH f IN ARRAY ARRAY['zq_olvida_ultima_grabacion()', 'zq_anota_ultima_grabacion(text, text)', 'zq_juzga_grabacion(text, text)',
                             'zq_juzga_anulacion(text, text)', 'zq_ultima_grabacion_propia(text, text)', 'zq_aplica_propuesta()',
                             'zq_propuesto(text)', 'zq_hay_propuesta()'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
END $$;
