-- The sale's own rules a held login's save is judged by, as the desk checks them before it saves:
-- the account of each document (not blocked, not closed, not reserved to another group of users)
-- and its credit limit. What the desk sends to a supervisor is taken only with the supervisor's
-- approval of exactly that document, asked by the session's user and taken by this transaction
-- (ZQ_EXCEPCIONES_APROBADAS, written by the trigger on MA_CLAVEPIN alone). The settings read here
-- are an administrator's: no clerk writes them. Called by the save's judge (07-grabacion.sql).
-- Run again, every piece is put back as written here.

-- A supervisor's approval of a sale's exception taken by a transaction (MA_CLAVEPIN's CONSUMIDA
-- set by its requester, as the row policy lets it): the transaction, the document, the exception
-- and its article, who asked and who approved, and what the approver saw of the document. Written
-- by the trigger below alone; no group has any right on it.
CREATE TABLE IF NOT EXISTS ZQ_EXCEPCIONES_APROBADAS (
    XACT xid8 NOT NULL,
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    MOTIVO text NOT NULL,
    IDARTICULO text,
    SOLICITANTE text,
    APROBADOR text,
    CUENTA text,
    IMPORTE numeric
);
CREATE INDEX IF NOT EXISTS IX_ZQ_EXCEPCIONES_APROBADAS ON ZQ_EXCEPCIONES_APROBADAS (XACT);

CREATE OR REPLACE FUNCTION zq_anota_excepcion_aprobada() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    -- What finished transactions took is of no use to anyone.
    DELETE FROM ZQ_EXCEPCIONES_APROBADAS WHERE XACT <> pg_current_xact_id() AND coalesce(pg_xact_status(XACT), 'aborted') <> 'in progress';
    INSERT INTO ZQ_EXCEPCIONES_APROBADAS (XACT, TC, IDCOMPROBANTE, MOTIVO, IDARTICULO, SOLICITANTE, APROBADOR, CUENTA, IMPORTE)
    VALUES (pg_current_xact_id(), upper(btrim(coalesce(NEW.TC::text, ''))), upper(btrim(coalesce(NEW.IDCOMPROBANTE::text, ''))),
            btrim(NEW.MOTIVO::text), upper(btrim(coalesce(NEW.IDARTICULO::text, ''))), btrim(coalesce(NEW.SOLICITANTE::text, '')),
            btrim(coalesce(NEW.USUARIO::text, '')), btrim(coalesce(NEW.CUENTA::text, '')), NEW.IMPORTE);
    RETURN NULL;
END $$;

-- Whether this transaction took a supervisor's approval of exception p_motivo for document p_tc
-- p_id, asked by the session's own user, as its approver saw it: of account p_cuenta and for a
-- total of p_importe at least.
CREATE OR REPLACE FUNCTION zq_excepcion_aprobada(p_tc text, p_id text, p_motivo text, p_cuenta text, p_importe numeric)
    RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM ZQ_EXCEPCIONES_APROBADAS z
                    WHERE z.XACT = pg_current_xact_id() AND z.TC = upper(btrim(p_tc)) AND z.IDCOMPROBANTE = upper(btrim(p_id))
                      AND z.MOTIVO = p_motivo AND zq_es_usuario_sesion(z.SOLICITANTE)
                      AND zq_rol_en_grupo(current_database() || '.' || upper(z.APROBADOR), 'supervisores')
                      AND upper(z.CUENTA) = upper(btrim(coalesce(p_cuenta, '')))
                      AND z.IMPORTE IS NOT NULL AND coalesce(p_importe, 0) <= z.IMPORTE + 0.005);
END $$;

-- A setting that is on as the desk reads "SI" (letter case and blanks aside).
CREATE OR REPLACE FUNCTION zq_ajuste_si(p_clave text) RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT upper(zq_ajuste_datos(p_clave)) = 'SI' $$;

-- The account of each new document of the save: one the desk's account box takes. Not blocked
-- ("BLOQUEO"), nor closed ("DADA_DE_BAJA": a new document; a modification keeps its account),
-- nor, where "SS_BloqueoActivo" is "SI", reserved to groups of users none of which is the
-- session's user's (TA_USUARIOS.GRUPO; a user of no group, and an account reserved to none, are
-- free).
CREATE OR REPLACE FUNCTION zq_juzga_cuentas_de_la_grabacion(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    f record;
    grupo text := '';
BEGIN
    IF zq_ajuste_si('SS_BloqueoActivo') THEN
        SELECT btrim(coalesce(u.GRUPO::text, '')) INTO grupo FROM TA_USUARIOS u
         WHERE upper(btrim(u.NOMBRE::text)) = upper(btrim(zq_usuario_sesion())) LIMIT 1;
        grupo := coalesce(grupo, '');
    END IF;
    SELECT btrim(s.CUENTA::text) AS cuenta, coalesce(m.BLOQUEO, 0) <> 0 AS bloqueada,
           coalesce(m.DADA_DE_BAJA, 0) <> 0 AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados) AS baja
      INTO f
      FROM zq_borrador.v_mv_cpte s JOIN MA_CUENTAS m ON m.CODIGO = s.CUENTA
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND btrim(coalesce(s.CUENTA::text, '')) <> ''
       AND (coalesce(m.BLOQUEO, 0) <> 0
            OR (coalesce(m.DADA_DE_BAJA, 0) <> 0 AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados))
            OR (grupo <> ''
                AND EXISTS (SELECT 1 FROM MA_CUENTAS_USUARIOS r WHERE r.CUENTA = s.CUENTA)
                AND NOT EXISTS (SELECT 1 FROM MA_CUENTAS_USUARIOS r WHERE r.CUENTA = s.CUENTA AND upper(btrim(r.GRUPOUSER::text)) = upper(grupo))))
     ORDER BY 2 DESC, 3 DESC
     LIMIT 1;
    IF FOUND THEN
        IF f.bloqueada THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la cuenta %s se encuentra BLOQUEADA', f.cuenta));
        ELSIF f.baja THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la cuenta %s se encuentra cancelada o bloqueada', f.cuenta));
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la cuenta %s está reservada', f.cuenta));
    END IF;
END $$;

-- The credit limit of each new invoice, proforma or delivery note of a customer (a modification
-- is not weighed again): the account's balance (VE_SALDOSCTA) plus what the save moves on it
-- above the customer's limit, or the seller's balance plus what it moves above the limit the
-- customer gives the document's seller. Exceeded, where "PideClave_LimiteCredito" asks for a
-- supervisor (any value but blank or "NO") only a supervisor's approval of exception "02" of the
-- document takes it; otherwise a cash or next-day sale condition, or "LimiteCreditoSoloAviso"
-- "SI", lets it through (its record written after the save, zq_registra_credito_excedido), and
-- nothing else does.
CREATE OR REPLACE FUNCTION zq_juzga_credito_de_la_grabacion(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    f record;
    pide text := zq_ajuste_datos('PideClave_LimiteCredito');
BEGIN
    FOR f IN
        SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, btrim(s.CUENTA::text) AS cuenta, s.IMPORTE AS importe,
               btrim(coalesce(s.IDVENDEDOR::text, '')) AS vendedor,
               (SELECT t.CANTIDADDIAS FROM V_TA_CPRA_VTA t WHERE t.IDCOND_CPRA_VTA = s.IDCOND_CPRA_VTA LIMIT 1) AS dias,
               -- (what the save moves on the account; a type that moves no balance, its own total too)
               x.limite, x.saldo, zq_saldo_esperado(s.CUENTA, ''::bpchar) + x.propio AS mueve,
               x.limite_vendedor, x.saldo_vendedor,
               CASE WHEN btrim(coalesce(s.IDVENDEDOR::text, '')) <> '' THEN zq_saldo_esperado(s.CUENTA, s.IDVENDEDOR::bpchar) + x.propio END
                   AS mueve_vendedor
          FROM zq_borrador.v_mv_cpte s
          JOIN MA_CUENTAS m ON m.CODIGO = s.CUENTA AND upper(btrim(coalesce(m.TIPOVISTA::text, ''))) = 'CL'
          JOIN MA_CUENTASADIC d ON d.CODIGO = s.CUENTA
         CROSS JOIN LATERAL (
               SELECT coalesce(d.LIMITE_CREDITO, 0) AS limite,
                      CASE WHEN zq_tipo_mueve_saldo(s.TC::text) THEN 0 ELSE coalesce(s.IMPORTE, 0) END AS propio,
                      CASE WHEN zq_mismo_codigo(s.CUENTA::text, zq_ajuste_datos('CuentaConsunmidorFinal')) THEN 0
                           ELSE coalesce((SELECT v.SALDO FROM VE_SALDOSCTA v WHERE v.CUENTA = s.CUENTA LIMIT 1), 0) END AS saldo,
                      coalesce((SELECT l FROM (VALUES (d.IDVENDEDOR1, d.LIMITE_CREDITO1), (d.IDVENDEDOR2, d.LIMITE_CREDITO2),
                                                      (d.IDVENDEDOR3, d.LIMITE_CREDITO3), (d.IDVENDEDOR4, d.LIMITE_CREDITO4),
                                                      (d.IDVENDEDOR5, d.LIMITE_CREDITO5)) k(v, l)
                                 WHERE btrim(coalesce(s.IDVENDEDOR::text, '')) <> ''
                                   AND upper(btrim(coalesce(k.v::text, ''))) = upper(btrim(s.IDVENDEDOR::text))
                                 ORDER BY 1 DESC LIMIT 1), 0) AS limite_vendedor,
                      CASE WHEN zq_mismo_codigo(s.CUENTA::text, zq_ajuste_datos('CuentaConsunmidorFinal')) THEN 0
                           ELSE coalesce((SELECT sum(i.SALDO) FROM VE_CPTES_IMPAGOS i WHERE i.CUENTA = s.CUENTA AND i.IDVENDEDOR = s.IDVENDEDOR), 0)
                                - coalesce((SELECT sum(c.SALDO) FROM VE_CPTES_CREDITOS_PENDIENTES c
                                             WHERE c.CUENTA = s.CUENTA AND c.IDVENDEDOR = s.IDVENDEDOR), 0) END AS saldo_vendedor) x
         WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND upper(btrim(s.TC::text)) IN ('FC', 'FP', 'RM')
           AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados)
    LOOP
        IF NOT ((f.limite > 0 AND f.saldo + f.mueve > f.limite + 0.005)
                OR (f.limite_vendedor > 0 AND f.saldo_vendedor + coalesce(f.mueve_vendedor, 0) > f.limite_vendedor + 0.005)) THEN
            CONTINUE;
        END IF;
        IF pide <> '' AND upper(pide) <> 'NO' THEN
            IF zq_excepcion_aprobada(f.tc, f.id, '02', f.cuenta, f.importe) THEN CONTINUE; END IF;
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s excede el límite de crédito de la cuenta %s (límite %s, saldo %s%s): '
                                                            'lo autoriza un supervisor', btrim(f.tc), btrim(f.id), f.cuenta,
                                                            CASE WHEN f.limite > 0 AND f.saldo + f.mueve > f.limite + 0.005
                                                                 THEN f.limite ELSE f.limite_vendedor END,
                                                            CASE WHEN f.limite > 0 AND f.saldo + f.mueve > f.limite + 0.005
                                                                 THEN f.saldo ELSE f.saldo_vendedor END,
                                                            CASE WHEN f.limite > 0 AND f.saldo + f.mueve > f.limite + 0.005
                                                                 THEN '' ELSE ', para el vendedor ' || f.vendedor END));
        END IF;
        IF coalesce(f.dias, 0) <= 1 OR zq_ajuste_si('LimiteCreditoSoloAviso') THEN CONTINUE; END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no se graba con el crédito excedido de la cuenta %s', btrim(f.tc), btrim(f.id),
                                                        f.cuenta));
    END LOOP;
END $$;

-- The sale's rules of the save's documents, as the desk checks them before it saves.
CREATE OR REPLACE FUNCTION zq_juzga_reglas_de_venta(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM zq_juzga_cuentas_de_la_grabacion(p_tc, p_id, coalesce(p_modificados, ARRAY[]::text[]));
    PERFORM zq_juzga_credito_de_la_grabacion(p_tc, p_id, coalesce(p_modificados, ARRAY[]::text[]));
    PERFORM zq_juzga_descuentos_de_la_grabacion(p_tc, p_id, coalesce(p_modificados, ARRAY[]::text[]));
END $$;

CREATE OR REPLACE FUNCTION zq_protege_reglas() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    f text;
BEGIN
    DROP TRIGGER IF EXISTS zq_excepcion_autorizada ON MA_CLAVEPIN;
    CREATE TRIGGER zq_excepcion_autorizada AFTER UPDATE OF CONSUMIDA ON MA_CLAVEPIN FOR EACH ROW
        WHEN (NEW.CONSUMIDA = 1 AND coalesce(OLD.CONSUMIDA, 0) = 0 AND NEW.AUTORIZADO = 1 AND btrim(NEW.MOTIVO::text) IN ('02', '03'))
        EXECUTE FUNCTION zq_anota_excepcion_aprobada();
    REVOKE ALL ON ZQ_EXCEPCIONES_APROBADAS FROM PUBLIC;
    FOREACH f IN ARRAY ARRAY['zq_anota_excepcion_aprobada()', 'zq_excepcion_aprobada(text, text, text, text, numeric)',
                             'zq_juzga_cuentas_de_la_grabacion(text, text, text[])', 'zq_juzga_credito_de_la_grabacion(text, text, text[])',
                             'zq_juzga_reglas_de_venta(text, text, text[])'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
END $$;
