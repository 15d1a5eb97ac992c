-- The annulment of a stored document by a held login, and the ledger entry of the session's last
-- save posted again: the roads that take what their transaction proposed (06-propuesta.sql) and
-- store it, once the right is checked from what the server stored and the proposal is checked
-- whole against what the road may do to that document. Two forms of annulment, as the desk makes
-- them:
-- - its removal (the number can be entered again): the document's header, lines, task lines,
--   stock, 'OC' remarks, control and reservation rows, applications both ways, ledger entry with
--   its cost centres and the cost-of-goods entry generated from it; the counter receipts its
--   save wrote with it, header and entries; the origins its save closed or took from opened
--   again, and what that save took of their lines given back; its move of the customer's balance
--   taken back;
--   the vouchers a credit note credited, the mutual charges an invoice billed, and the pending
--   supplier credit notes a debit note settled, released. Allowed to a transaction that took a
--   supervisor's approval of exception "04" for that document, and to the session that holds
--   the tax authority's request of a voucher without CAE when it may settle it as refused
--   (zq_cae_deshace_propio);
-- - its annulment in place (the fiscal printer refused it): the header marked annulled, its
--   ledger rows kept with zero amounts and the annulment's text, its stock rows marked, its
--   applications removed, its receipt's entry emptied, the same releases. Allowed only for the
--   document the session's last save stored, once, before its next save; the server writes its
--   audit rows.
-- No road annuls a document with a CAE: only an administrator, who writes the tables himself.
-- Run again, every piece is put back as written here.

-- A supervisor's approval of an annulment taken by a transaction (MA_CLAVEPIN's CONSUMIDA set by
-- its requester, as the row policy lets it): the transaction, the document, who asked and who
-- approved. Written by the trigger below alone; no group has any right on it.
CREATE TABLE IF NOT EXISTS ZQ_ANULACIONES_APROBADAS (
    XACT xid8 NOT NULL,
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    IDSOLICITUD text,
    SOLICITANTE text,
    APROBADOR text
);
-- What the approver saw of the document: its customer and total as the request showed them, and
-- whether the server fixed the request's rows (and so wrote them from the stored document) before
-- it was approved.
ALTER TABLE ZQ_ANULACIONES_APROBADAS ADD COLUMN IF NOT EXISTS CUENTA text, ADD COLUMN IF NOT EXISTS IMPORTE numeric,
    ADD COLUMN IF NOT EXISTS FIJADA boolean;
CREATE INDEX IF NOT EXISTS IX_ZQ_ANULACIONES_APROBADAS ON ZQ_ANULACIONES_APROBADAS (XACT);
-- The approval was a mark in the session's temporary table; its trigger goes with it, and
-- zq_protege_anulacion() puts the new one in place.
DROP FUNCTION IF EXISTS zq_marca_consumo() CASCADE;

CREATE OR REPLACE FUNCTION zq_anota_anulacion_aprobada() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    -- What finished transactions took is of no use to anyone.
    DELETE FROM ZQ_ANULACIONES_APROBADAS WHERE XACT <> pg_current_xact_id() AND coalesce(pg_xact_status(XACT), 'aborted') <> 'in progress';
    INSERT INTO ZQ_ANULACIONES_APROBADAS (XACT, TC, IDCOMPROBANTE, IDSOLICITUD, SOLICITANTE, APROBADOR, CUENTA, IMPORTE, FIJADA)
    VALUES (pg_current_xact_id(), upper(btrim(coalesce(NEW.TC::text, ''))), upper(btrim(coalesce(NEW.IDCOMPROBANTE::text, ''))),
            btrim(coalesce(NEW.IDSOLICITUD::text, '')), btrim(coalesce(NEW.SOLICITANTE::text, '')), btrim(coalesce(NEW.USUARIO::text, '')),
            NEW.CUENTA::text, NEW.IMPORTE, zq_solicitud_fijada(NEW.IDSOLICITUD::text));
    RETURN NULL;
END $$;

-- Whether this transaction took a supervisor's approval of the annulment of p_tc p_id, asked by
-- the session's own user; with p_como_se_vio, of the document as its approver saw it: a request
-- the server fixed showed the stored customer and total, and the document must still have them
-- (one stored, or changed, since is not what was approved). A row an administrator wrote himself,
-- never fixed, is his own word.
DROP FUNCTION IF EXISTS zq_anulacion_aprobada(text, text);
CREATE OR REPLACE FUNCTION zq_anulacion_aprobada(p_tc text, p_id text, p_como_se_vio boolean DEFAULT true) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM ZQ_ANULACIONES_APROBADAS z
                    WHERE z.XACT = pg_current_xact_id() AND z.TC = p_tc AND z.IDCOMPROBANTE = p_id
                      AND zq_es_usuario_sesion(z.SOLICITANTE)
                      AND zq_rol_en_grupo(current_database() || '.' || upper(z.APROBADOR), 'supervisores')
                      AND (NOT p_como_se_vio OR NOT coalesce(z.FIJADA, false)
                           OR EXISTS (SELECT 1 FROM V_MV_CPTE c
                                       WHERE c.TC = p_tc::bpchar AND c.IDCOMPROBANTE = p_id::bpchar AND coalesce(c.IDCOMPLEMENTO, 0) = 0
                                         AND c.CUENTA IS NOT DISTINCT FROM z.CUENTA::bpchar AND c.IMPORTE IS NOT DISTINCT FROM z.IMPORTE)));
END $$;

-- What each save stored, recorded by the server whatever login writes it, for the annulment to
-- judge the ties of a document from: the save that wrote each header (a counter receipt is the
-- document's when the same save wrote both), and what each save took from an origin's lines
-- (their quantity still to invoice lowered) or closed of its header. A save is one stored
-- proposal (two saves of one transaction are two), or the whole transaction of a login that
-- writes the tables itself (zq_escritura_en_curso). A header stored before the record existed is
-- recorded by its row's own transaction, when the guards are put in place; what such a document
-- took from its origins is not known, and no held login gives it back. No group has any right on
-- them.
CREATE TABLE IF NOT EXISTS ZQ_GRABACION_CABECERAS (
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    GRABACION bigint NOT NULL,
    CONSTRAINT PK_ZQ_GRABACION_CABECERAS PRIMARY KEY (TC, IDCOMPROBANTE)
);
CREATE INDEX IF NOT EXISTS IX_ZQ_GRABACION_CABECERAS ON ZQ_GRABACION_CABECERAS (GRABACION);
-- The transaction that stored it (its top level, savepoints or not): what other roads of that
-- transaction ask of "a document this transaction saved".
ALTER TABLE ZQ_GRABACION_CABECERAS ADD COLUMN IF NOT EXISTS XACT xid8;
-- ID: the origin's line (its identity), 0 for its header closed.
CREATE TABLE IF NOT EXISTS ZQ_TOMAS_ORIGEN (
    GRABACION bigint NOT NULL,
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    ID bigint NOT NULL,
    FACTURAR numeric NOT NULL DEFAULT 0,
    CONSTRAINT PK_ZQ_TOMAS_ORIGEN PRIMARY KEY (GRABACION, TC, IDCOMPROBANTE, ID)
);
-- What each save moved on each balance row (account, seller blank for the account's own): the
-- sum of what its writes changed there, less what an annulment of its documents took back since.
-- A save numbered up to DESDE came before the record, and what it moved is not known.
CREATE TABLE IF NOT EXISTS ZQ_GRABACION_SALDOS (
    GRABACION bigint NOT NULL,
    CUENTA text NOT NULL,
    IDVENDEDOR text NOT NULL,
    MOVIDO numeric NOT NULL DEFAULT 0,
    CONSTRAINT PK_ZQ_GRABACION_SALDOS PRIMARY KEY (GRABACION, CUENTA, IDVENDEDOR)
);
CREATE TABLE IF NOT EXISTS ZQ_GRABACION_SALDOS_DESDE (DESDE bigint NOT NULL);

-- The save a row written now belongs to: the proposal being stored, else one for the whole
-- transaction (a login that writes the tables itself). Numbered past every transaction id the
-- records held before (zq_protege_anulacion).
CREATE OR REPLACE FUNCTION zq_escritura_en_curso() RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    n bigint;
BEGIN
    SELECT e.ESCRITURA INTO n FROM zq_borrador.escritura_en_curso e WHERE e.XACT = pg_current_xact_id();
    IF n IS NULL THEN
        -- Rows of transactions over are let go on the way; none is waited for.
        DELETE FROM zq_borrador.escritura_en_curso e
         WHERE e.ctid IN (SELECT x.ctid FROM zq_borrador.escritura_en_curso x WHERE x.XACT < pg_snapshot_xmin(pg_current_snapshot())
                          FOR UPDATE SKIP LOCKED);
        n := nextval('zq_borrador.escrituras');
        INSERT INTO zq_borrador.escritura_en_curso (XACT, ESCRITURA) VALUES (pg_current_xact_id(), n);
    END IF;
    RETURN n;
END $$;

CREATE OR REPLACE FUNCTION zq_anota_grabacion() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_TABLE_NAME = 'v_mv_cpte' AND TG_OP = 'INSERT' THEN
        IF coalesce(NEW.IDCOMPLEMENTO, 0) <> 0 THEN RETURN NULL; END IF;
        INSERT INTO ZQ_GRABACION_CABECERAS (TC, IDCOMPROBANTE, GRABACION, XACT)
        VALUES (upper(btrim(NEW.TC::text)), upper(btrim(NEW.IDCOMPROBANTE::text)), zq_escritura_en_curso(), pg_current_xact_id())
        ON CONFLICT (TC, IDCOMPROBANTE) DO UPDATE SET GRABACION = EXCLUDED.GRABACION, XACT = EXCLUDED.XACT;
    ELSIF TG_TABLE_NAME = 'v_mv_cpte' AND TG_OP = 'DELETE' THEN
        IF coalesce(OLD.IDCOMPLEMENTO, 0) <> 0 THEN RETURN NULL; END IF;
        DELETE FROM ZQ_GRABACION_CABECERAS g WHERE g.TC = upper(btrim(OLD.TC::text)) AND g.IDCOMPROBANTE = upper(btrim(OLD.IDCOMPROBANTE::text));
    ELSIF TG_TABLE_NAME = 'v_mv_cpte' THEN
        INSERT INTO ZQ_TOMAS_ORIGEN (GRABACION, TC, IDCOMPROBANTE, ID)
        VALUES (zq_escritura_en_curso(), upper(btrim(NEW.TC::text)), upper(btrim(NEW.IDCOMPROBANTE::text)), 0)
        ON CONFLICT DO NOTHING;
    ELSE
        INSERT INTO ZQ_TOMAS_ORIGEN (GRABACION, TC, IDCOMPROBANTE, ID, FACTURAR)
        VALUES (zq_escritura_en_curso(), upper(btrim(NEW.TC::text)), upper(btrim(NEW.IDCOMPROBANTE::text)), NEW.ID,
                coalesce(OLD.CANTIDADAFACTURAR, 0) - coalesce(NEW.CANTIDADAFACTURAR, 0))
        ON CONFLICT (GRABACION, TC, IDCOMPROBANTE, ID) DO UPDATE SET FACTURAR = ZQ_TOMAS_ORIGEN.FACTURAR + EXCLUDED.FACTURAR;
    END IF;
    RETURN NULL;
END $$;

-- A balance row's change, under the save that writes it.
CREATE OR REPLACE FUNCTION zq_anota_saldo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    n bigint := zq_escritura_en_curso();
BEGIN
    IF TG_OP <> 'INSERT' THEN
        INSERT INTO ZQ_GRABACION_SALDOS AS g (GRABACION, CUENTA, IDVENDEDOR, MOVIDO)
        VALUES (n, upper(btrim(coalesce(OLD.CUENTA::text, ''))), btrim(coalesce(OLD.IDVENDEDOR::text, '')), -coalesce(OLD.SALDO, 0))
        ON CONFLICT (GRABACION, CUENTA, IDVENDEDOR) DO UPDATE SET MOVIDO = g.MOVIDO + EXCLUDED.MOVIDO;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        INSERT INTO ZQ_GRABACION_SALDOS AS g (GRABACION, CUENTA, IDVENDEDOR, MOVIDO)
        VALUES (n, upper(btrim(coalesce(NEW.CUENTA::text, ''))), btrim(coalesce(NEW.IDVENDEDOR::text, '')), coalesce(NEW.SALDO, 0))
        ON CONFLICT (GRABACION, CUENTA, IDVENDEDOR) DO UPDATE SET MOVIDO = g.MOVIDO + EXCLUDED.MOVIDO;
    END IF;
    RETURN NULL;
END $$;

-- Whether this transaction stored p_tc p_id (complement 0), as recorded.
CREATE OR REPLACE FUNCTION zq_grabado_en_esta_transaccion(p_tc text, p_id text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT coalesce((SELECT g.XACT = pg_current_xact_id() FROM ZQ_GRABACION_CABECERAS g
                      WHERE g.TC = upper(btrim(coalesce(p_tc, ''))) AND g.IDCOMPROBANTE = upper(btrim(coalesce(p_id, '')))), false)
$$;

-- The save that stored p_tc p_id (complement 0), as recorded; null when none is.
CREATE OR REPLACE FUNCTION zq_grabacion_de(p_tc text, p_id text) RETURNS bigint
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT g.GRABACION FROM ZQ_GRABACION_CABECERAS g
     WHERE g.TC = upper(btrim(coalesce(p_tc, ''))) AND g.IDCOMPROBANTE = upper(btrim(coalesce(p_id, '')))
$$;

-- The counter receipts stored document p_tc p_id takes with it ("TC|SUC|NUM|LETRA"): those the
-- same save wrote with it, of its customer, that pay it or that it applies (a credit note's
-- refund). Another receipt an application names is no part of it, whoever wrote that row.
CREATE OR REPLACE FUNCTION zq_recibos_de(p_tc text, p_id text) RETURNS text[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN (SELECT coalesce(array_agg(DISTINCT r.tc || '|' || r.suc || '|' || r.num || '|' || r.letra), ARRAY[]::text[])
      FROM (SELECT upper(btrim(a.TC::text)) AS tc, btrim(coalesce(a.SUCURSAL::text, '')) AS suc, btrim(coalesce(a.NUMERO::text, '')) AS num,
                   btrim(coalesce(a.LETRA::text, '')) AS letra
              FROM MV_APLICACION a
             WHERE a.TCO_ORIGEN = upper(btrim(p_tc))::bpchar AND a.SUCURSAL_ORIGEN = substr(upper(btrim(p_id)), 1, 4)::bpchar
               AND a.NUMERO_ORIGEN = substr(upper(btrim(p_id)), 5, 8)::bpchar AND a.LETRA_ORIGEN = substr(upper(btrim(p_id)), 13, 1)::bpchar
               AND upper(btrim(a.TC::text)) IN ('CBCT', 'CBFP')
            UNION
            SELECT upper(btrim(a.TCO_ORIGEN::text)), btrim(coalesce(a.SUCURSAL_ORIGEN::text, '')), btrim(coalesce(a.NUMERO_ORIGEN::text, '')),
                   btrim(coalesce(a.LETRA_ORIGEN::text, ''))
              FROM MV_APLICACION a
             WHERE a.TC = upper(btrim(p_tc))::bpchar AND a.SUCURSAL = substr(upper(btrim(p_id)), 1, 4)::bpchar
               AND a.NUMERO = substr(upper(btrim(p_id)), 5, 8)::bpchar AND a.LETRA = substr(upper(btrim(p_id)), 13, 1)::bpchar
               AND upper(btrim(a.TCO_ORIGEN::text)) IN ('CBCT', 'CBFP')) AS r
     WHERE EXISTS (SELECT 1 FROM V_MV_CPTE d, V_MV_CPTE c
                    WHERE d.TC = upper(btrim(p_tc))::bpchar AND d.IDCOMPROBANTE = upper(btrim(p_id))::bpchar AND d.IDCOMPLEMENTO = 0
                      AND c.TC = r.tc::bpchar AND c.IDCOMPROBANTE = (r.suc || r.num || r.letra)::bpchar AND c.IDCOMPLEMENTO = 0
                      AND upper(btrim(coalesce(c.CUENTA::text, ''))) = upper(btrim(coalesce(d.CUENTA::text, '')))
                      AND zq_grabacion_de(r.tc, r.suc || r.num || r.letra) = zq_grabacion_de(p_tc, p_id)));
END $$;

-- The sign with which a type moves the customer's balance (the VAT book's: as the desk reads
-- it from the type's row).
CREATE OR REPLACE FUNCTION zq_signo_libro_iva(p_tc text) RETURNS integer
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    t text := upper(btrim(coalesce(p_tc, '')));
    f record;
BEGIN
    IF t IN ('NC', 'ENC') THEN RETURN -1; END IF;
    SELECT c.SIGNO, upper(btrim(coalesce(c.SISTEMA::text, ''))) AS sistema, upper(btrim(coalesce(c.DEBEHABER::text, ''))) AS dh
      INTO f FROM V_TA_CPTE c WHERE c.CODIGO = t::bpchar ORDER BY c.TALONARIO LIMIT 1;
    IF NOT FOUND THEN RETURN 1; END IF;
    IF t IN ('ND', 'FCC', 'NDC', 'LNDC', 'FC', 'TK', 'TKFC', 'FP', 'FPC') THEN RETURN 1; END IF;
    IF f.SIGNO IS NULL THEN
        IF t IN ('NCC', 'LNCC', 'NCP', 'NCCP') THEN RETURN -1; END IF;
        IF (f.sistema = 'VENTAS' AND f.dh = 'H') OR (f.sistema = 'COMPRAS' AND f.dh = 'D') THEN RETURN -1; END IF;
        RETURN 1;
    END IF;
    RETURN CASE WHEN f.SIGNO < 0 THEN -1 ELSE 1 END;
END $$;

-- What stored document p_tc p_id moves on its customer's balance rows as the desk works it out:
-- its total less what the receipts saved with it collected on the customer's lines (posted under
-- their type or its ledger type), signed as the type moves the balance.
CREATE OR REPLACE FUNCTION zq_saldo_del_documento(p_tc text, p_id text) RETURNS numeric
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    -- (of the default collation: called with a column's, whose comparison splits no text)
    v_tc text COLLATE "default" := upper(btrim(coalesce(p_tc, '')));
    v_id text COLLATE "default" := upper(btrim(coalesce(p_id, '')));
    recibos text[] COLLATE "default";
    h record;
    movido numeric;
BEGIN
    SELECT c.CUENTA, c.IMPORTE INTO h FROM V_MV_CPTE c WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar AND c.IDCOMPLEMENTO = 0;
    IF NOT FOUND THEN RETURN 0; END IF;
    recibos := zq_recibos_de(v_tc, v_id);
    movido := coalesce(h.IMPORTE, 0) - coalesce((
        SELECT sum(coalesce(a.IMPORTE, 0)) FROM MV_ASIENTOS a, unnest(recibos) AS x(r)
         WHERE a.TC IN (split_part(x.r, '|', 1)::bpchar, zq_tipo_equivalente(split_part(x.r, '|', 1))::bpchar)
           AND a.SUCURSAL = split_part(x.r, '|', 2)::bpchar AND a.NUMERO = split_part(x.r, '|', 3)::bpchar
           AND a.LETRA = split_part(x.r, '|', 4)::bpchar AND a.CUENTA = h.CUENTA), 0);
    RETURN zq_signo_libro_iva(v_tc) * movido;
END $$;

-- What the annulment of stored document p_tc p_id takes back from its account's balance row of
-- seller p_vendedor (blank: the account's own row), from what its save moved there as recorded:
-- all of it where the document is the only one of that save, still standing, that moves the row;
-- its own move where the save's documents still standing move together just what the save moved;
-- else nothing. An annulled document, or a type that moves no balance, takes nothing back. A save
-- from before the record moved the balances where the desks keep them (its judge asked it).
CREATE OR REPLACE FUNCTION zq_saldo_a_devolver(p_tc text, p_id text, p_vendedor text) RETURNS numeric
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text COLLATE "default" := upper(btrim(coalesce(p_tc, '')));
    v_id text COLLATE "default" := upper(btrim(coalesce(p_id, '')));
    v_ven text COLLATE "default" := btrim(coalesce(p_vendedor, ''));
    g bigint := zq_grabacion_de(p_tc, p_id);
    h record;
    hay numeric;
    juntos record;
BEGIN
    SELECT c.CUENTA, c.IDVENDEDOR, c.ANULADA INTO h FROM V_MV_CPTE c
     WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar AND c.IDCOMPLEMENTO = 0;
    IF NOT FOUND OR btrim(coalesce(h.CUENTA::text, '')) = '' OR coalesce(h.ANULADA, 0) = 1 OR NOT zq_tipo_mueve_saldo(v_tc)
       OR (v_ven <> '' AND btrim(coalesce(h.IDVENDEDOR::text, '')) <> v_ven) THEN
        RETURN 0;
    END IF;
    IF g IS NULL OR g <= coalesce((SELECT max(d.DESDE) FROM ZQ_GRABACION_SALDOS_DESDE d), 0) THEN
        RETURN CASE WHEN zq_lleva_saldos() THEN zq_saldo_del_documento(v_tc, v_id) ELSE 0 END;
    END IF;
    hay := coalesce((SELECT s.MOVIDO FROM ZQ_GRABACION_SALDOS s
                      WHERE s.GRABACION = g AND s.CUENTA = upper(btrim(h.CUENTA::text)) AND s.IDVENDEDOR = v_ven), 0);
    SELECT count(*) AS n, coalesce(sum(zq_saldo_del_documento(c.TC::text, c.IDCOMPROBANTE::text)), 0) AS suma INTO juntos
      FROM ZQ_GRABACION_CABECERAS k
      JOIN V_MV_CPTE c ON c.TC = k.TC::bpchar AND c.IDCOMPROBANTE = k.IDCOMPROBANTE::bpchar AND c.IDCOMPLEMENTO = 0
     WHERE k.GRABACION = g AND c.CUENTA = h.CUENTA AND coalesce(c.ANULADA, 0) <> 1 AND zq_tipo_mueve_saldo(c.TC::text)
       AND (v_ven = '' OR btrim(coalesce(c.IDVENDEDOR::text, '')) = v_ven);
    IF juntos.n <= 1 THEN RETURN hay; END IF;
    IF abs(juntos.suma - hay) <= 0.005 THEN RETURN zq_saldo_del_documento(v_tc, v_id); END IF;
    RETURN 0;
END $$;

-- Whether a proposed row differs from the stored one only in `columnas`.
CREATE OR REPLACE FUNCTION zq_cambia_solo(nueva jsonb, vieja jsonb, columnas text[]) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$
    SELECT (nueva - ARRAY['zq_real', 'zq_borrado', 'zq_orden'] - columnas) = (vieja - columnas)
$$;

CREATE OR REPLACE FUNCTION zq_rechaza_anulacion(p_tc text, p_id text, p_que text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'El usuario % no puede anular el comprobante % %: %.', zq_usuario_sesion(), btrim(coalesce(p_tc, '')),
        btrim(coalesce(p_id, '')), p_que
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- For the roads' checks, which run as the owner (with the caller's rights it reads nothing of a
-- proposal). The first proposed row of table p_tabla that is neither a change that changes nothing nor one
-- `permitida` explains (an SQL condition over s, the proposed row, and r, the stored row it stands
-- over; null for a new one): its kind and key as text, null when there is none.
CREATE OR REPLACE FUNCTION zq_fila_no_explicada(p_tabla text, permitida text, clave text) RETURNS text
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    fila text;
BEGIN
    EXECUTE format('SELECT CASE WHEN s.zq_real IS NULL THEN ''añade'' WHEN s.zq_borrado THEN ''quita'' ELSE ''cambia'' END '
                   '       || '' una fila de %1$s ('' || coalesce((%3$s)::text, ''?'') || '')'' '
                   '  FROM zq_borrador.%1$I s LEFT JOIN public.%1$I r ON r.ctid = s.zq_real '
                   ' WHERE NOT (s.zq_real IS NOT NULL AND NOT s.zq_borrado AND to_jsonb(r) = (to_jsonb(s) - ARRAY[''zq_real'', ''zq_borrado'', ''zq_orden''])) '
                   '   AND NOT coalesce((%2$s), false) '
                   ' ORDER BY s.zq_orden LIMIT 1', p_tabla, permitida, clave)
        INTO fila;
    RETURN fila;
END $$;

-- The first stored row of p_tabla that `debida` (a condition over r) names and the proposal does
-- not remove (p_quita) or change: its key as text, null when there is none.
CREATE OR REPLACE FUNCTION zq_fila_no_tocada(p_tabla text, debida text, clave text, p_quita boolean) RETURNS text
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    fila text;
BEGIN
    EXECUTE format('SELECT coalesce((%3$s)::text, ''?'') FROM public.%1$I r WHERE (%2$s) '
                   '   AND NOT EXISTS (SELECT 1 FROM zq_borrador.%1$I s WHERE s.zq_real = r.ctid AND s.zq_borrado = %4$L::boolean) LIMIT 1',
                   p_tabla, debida, replace(clave, 's.', 'r.'), p_quita)
        INTO fila;
    RETURN fila;
END $$;

-- The checks of an annulment's proposal, whole: every row of it is one the annulment of the
-- stored document p_tc p_id makes (its removal, or with p_en_lugar its annulment in place), with
-- the values it writes, and every row it must remove or annul is in it. The documents tied to it
-- are read from what is stored. Refused with what is wrong.
CREATE OR REPLACE FUNCTION zq_juzga_anulacion_de(p_tc text, p_id text, p_en_lugar boolean) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_id, '')));
    q_tc text := quote_literal(upper(btrim(coalesce(p_tc, ''))));
    q_id text := quote_literal(upper(btrim(coalesce(p_id, ''))));
    q_suc text := quote_literal(substr(upper(btrim(coalesce(p_id, ''))), 1, 4));
    q_num text := quote_literal(substr(upper(btrim(coalesce(p_id, ''))), 5, 8));
    q_let text := quote_literal(substr(upper(btrim(coalesce(p_id, ''))), 13, 1));
    h record;
    -- The documents tied to it, as stored: each a text array literal for the conditions.
    recibos text;
    aplicados text;
    origenes text;
    su_grabacion bigint := zq_grabacion_de(p_tc, p_id);
    -- What its save took of an origin's stored row r (a line, or 0: its header closed), as a condition.
    tomado text;
    notas text;
    movido numeric := 0;
    movido_vendedor numeric := 0;
    vendedor text;
    del_cpte text;
    del_spnl text;
    asiento_quitable text;
    debe_doc text;
    debe_cmv text;
    debe_recibos text;
    centros_de text;
    importes text[] := ARRAY['importe', 'cabimporte', 'liva_impnetograv', 'liva_impnetongrav', 'liva_exento', 'liva_impiva',
                             'liva_impivarec', 'liva_impiva2', 'liva_impiva3', 'liva_impiva4', 'liva_ret_perc', 'liva_ret_ibtos',
                             'liva_ret_ganancias', 'liva_total'];
    ceros text;
    malo text;
    t record;
    f record;
    reglas jsonb;
    debida text;
BEGIN
    SELECT c.* INTO h FROM V_MV_CPTE c WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar AND c.IDCOMPLEMENTO = 0;
    del_cpte := format('s.TC = %s::bpchar AND s.IDCOMPROBANTE = %s::bpchar', q_tc, q_id);
    del_spnl := format('s.SUCURSAL = %s::bpchar AND s.NUMERO = %s::bpchar AND s.LETRA = %s::bpchar', q_suc, q_num, q_let);
    tomado := format('(SELECT t.FACTURAR FROM ZQ_TOMAS_ORIGEN t WHERE t.GRABACION = %s AND t.TC = upper(btrim(r.TC::text)) '
                     'AND t.IDCOMPROBANTE = upper(btrim(r.IDCOMPROBANTE::text)) AND t.ID = %%s)', coalesce(su_grabacion::text, 'NULL'));

    -- The counter receipts that paid it (or a credit note refunded through), saved with it:
    -- "TC|SUC|NUM|LETRA".
    recibos := zq_recibos_de(v_tc, v_id)::text;
    -- A receipt goes with it only when it pays nothing else: one that also pays another
    -- document (or another applies) stands with that one, whole.
    SELECT x.k INTO malo FROM unnest(recibos::text[]) AS x(k)
     WHERE EXISTS (SELECT 1 FROM MV_APLICACION a
                    WHERE a.TC = split_part(x.k, '|', 1)::bpchar AND a.SUCURSAL = split_part(x.k, '|', 2)::bpchar
                      AND a.NUMERO = split_part(x.k, '|', 3)::bpchar AND a.LETRA = split_part(x.k, '|', 4)::bpchar
                      AND (a.TCO_ORIGEN IS DISTINCT FROM v_tc::bpchar OR a.SUCURSAL_ORIGEN IS DISTINCT FROM substr(v_id, 1, 4)::bpchar
                           OR a.NUMERO_ORIGEN IS DISTINCT FROM substr(v_id, 5, 8)::bpchar
                           OR a.LETRA_ORIGEN IS DISTINCT FROM substr(v_id, 13, 1)::bpchar))
        OR EXISTS (SELECT 1 FROM MV_APLICACION a
                    WHERE a.TCO_ORIGEN = split_part(x.k, '|', 1)::bpchar AND a.SUCURSAL_ORIGEN = split_part(x.k, '|', 2)::bpchar
                      AND a.NUMERO_ORIGEN = split_part(x.k, '|', 3)::bpchar AND a.LETRA_ORIGEN = split_part(x.k, '|', 4)::bpchar
                      AND (a.TC IS DISTINCT FROM v_tc::bpchar OR a.SUCURSAL IS DISTINCT FROM substr(v_id, 1, 4)::bpchar
                           OR a.NUMERO IS DISTINCT FROM substr(v_id, 5, 8)::bpchar OR a.LETRA IS DISTINCT FROM substr(v_id, 13, 1)::bpchar))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_anulacion(v_tc, v_id, format('su recibo %s %s paga también otros comprobantes, y no se anula ni se vacía con él',
                                                        split_part(malo, '|', 1), split_part(malo, '|', 2) || split_part(malo, '|', 3)
                                                        || split_part(malo, '|', 4)));
    END IF;
    -- The orders and delivery notes its own application rows name: "TC|ID".
    SELECT coalesce(array_agg(DISTINCT upper(btrim(a.TCO_ORIGEN::text)) || '|' || upper(btrim(coalesce(a.SUCURSAL_ORIGEN::text, ''))
                                       || btrim(coalesce(a.NUMERO_ORIGEN::text, '')) || btrim(coalesce(a.LETRA_ORIGEN::text, '')))), ARRAY[]::text[])::text
      INTO aplicados
      FROM MV_APLICACION a
     WHERE a.TC = v_tc::bpchar AND a.SUCURSAL = substr(v_id, 1, 4)::bpchar AND a.NUMERO = substr(v_id, 5, 8)::bpchar
       AND a.LETRA = substr(v_id, 13, 1)::bpchar AND upper(btrim(a.TCO_ORIGEN::text)) IN ('NP', 'RM');
    -- Those, and the origin its header names.
    SELECT coalesce(array_agg(DISTINCT x), ARRAY[]::text[])::text INTO origenes FROM (
        SELECT unnest(aplicados::text[]) AS x
        UNION
        SELECT upper(btrim(h.TCORIGEN::text)) || '|' || upper(btrim(h.COMPROBANTEORIGEN::text))
         WHERE upper(btrim(coalesce(h.TCORIGEN::text, ''))) IN ('PR', 'NP', 'RM')) AS o;
    -- The pending supplier credit notes a debit note settled (applied, or named as its applied
    -- document with the reversal in its name): "SUC|NUM|LETRA".
    SELECT coalesce(array_agg(DISTINCT x), ARRAY[]::text[])::text INTO notas FROM (
        SELECT btrim(coalesce(a.SUCURSAL_ORIGEN::text, '')) || '|' || btrim(coalesce(a.NUMERO_ORIGEN::text, '')) || '|'
               || btrim(coalesce(a.LETRA_ORIGEN::text, '')) AS x
          FROM MV_APLICACION a
         WHERE v_tc = 'ND' AND a.TC = v_tc::bpchar AND a.SUCURSAL = substr(v_id, 1, 4)::bpchar AND a.NUMERO = substr(v_id, 5, 8)::bpchar
           AND a.LETRA = substr(v_id, 13, 1)::bpchar AND upper(btrim(a.TCO_ORIGEN::text)) = 'NCPE'
        UNION
        SELECT btrim(coalesce(h.AP_SUCURSAL::text, '')) || '|' || btrim(coalesce(h.AP_NUMERO::text, '')) || '|' || btrim(coalesce(h.AP_LETRA::text, ''))
         WHERE v_tc = 'ND' AND upper(btrim(coalesce(h.TCORIGEN::text, ''))) = 'NCPE' AND btrim(coalesce(h.AP_NUMERO::text, '')) <> ''
           AND EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE a.TC = 'NCPE' AND a.SUCURSAL = h.AP_SUCURSAL AND a.NUMERO = h.AP_NUMERO
                                                     AND a.LETRA = 'C' AND a.CPTE_ORIGEN = v_id::bpchar)) AS n;

    -- What it takes back of what its save moved on the account's balance row and on its seller's.
    vendedor := btrim(coalesce(h.IDVENDEDOR::text, ''));
    movido := zq_saldo_a_devolver(v_tc, v_id, '');
    IF vendedor <> '' THEN movido_vendedor := zq_saldo_a_devolver(v_tc, v_id, vendedor); vendedor := lpad(vendedor, 4); END IF;

    -- Ledger rows the annulment removes: its own (under its type, as the desk removes them; its
    -- ledger type may be another document's of the same number), the cost-of-goods entry
    -- generated from it, its receipts' (under their type or ledger type), and for a debit note
    -- what it generated from the notes it settled and their reversal.
    asiento_quitable := format(
        '(s.TC = %1$s::bpchar AND %3$s AND NOT %9$L::boolean) '
        'OR (s.TC = ''CMV'' AND s.TC_ORIGEN = %4$s::bpchar AND s.CPTE_ORIGEN = %5$s::bpchar AND NOT %9$L::boolean) '
        'OR (NOT %9$L::boolean AND EXISTS (SELECT 1 FROM unnest(%6$L::text[]) AS x(r) '
        '     WHERE s.TC IN (split_part(x.r, ''|'', 1)::bpchar, zq_tipo_equivalente(split_part(x.r, ''|'', 1))::bpchar) '
        '       AND s.SUCURSAL = split_part(x.r, ''|'', 2)::bpchar AND s.NUMERO = split_part(x.r, ''|'', 3)::bpchar '
        '       AND s.LETRA = split_part(x.r, ''|'', 4)::bpchar)) '
        'OR EXISTS (SELECT 1 FROM unnest(%7$L::text[]) AS x(n) '
        '     WHERE (s.TC_ORIGEN = ''NCPE'' AND s.CPTE_ORIGEN = replace(x.n, ''|'', '''')::bpchar) '
        '        OR (s.TC = ''NCPE'' AND s.SUCURSAL = split_part(x.n, ''|'', 1)::bpchar AND s.NUMERO = split_part(x.n, ''|'', 2)::bpchar '
        '            AND s.LETRA = ''C'' AND s.CPTE_ORIGEN = %5$s::bpchar))',
        q_tc, NULL::text, del_spnl, q_tc, q_id, recibos, notas, NULL::text, p_en_lugar);
    -- Ledger rows it must remove: its own, its cost of goods, its receipts'.
    debe_doc := format('s.TC = %s::bpchar AND %s', q_tc, del_spnl);
    debe_cmv := format('s.TC = ''CMV'' AND s.TC_ORIGEN = %s::bpchar AND s.CPTE_ORIGEN = %s::bpchar', q_tc, q_id);
    debe_recibos := format(
        '(s.TC, s.SUCURSAL, s.NUMERO, s.LETRA) IN (SELECT t.tc::bpchar, split_part(e.r, ''|'', 2)::bpchar, split_part(e.r, ''|'', 3)::bpchar, '
        '        split_part(e.r, ''|'', 4)::bpchar FROM unnest(%L::text[]) AS e(r), '
        '        LATERAL (VALUES (split_part(e.r, ''|'', 1)), (zq_tipo_equivalente(split_part(e.r, ''|'', 1)))) AS t(tc))', recibos);
    -- The cost centres of the ledger rows a condition names.
    centros_de := '(s.MES_OPERATIVO, s.PERIODO, s.TIPO_REG, s."numero asiento") IN (SELECT s2.MES_OPERATIVO, s2.PERIODO, '
                  'coalesce(s2.TIPO_REG, ''''), s2."numero asiento" FROM public.mv_asientos s2 WHERE %s)';
    ceros := (SELECT string_agg(format('s.%I = 0', c), ' AND ') FROM unnest(importes) c);

    -- What each table of the proposal may hold: the rows it may remove, change (and to what),
    -- and the stored rows it must remove or change. The key of a row, for the message.
    reglas := jsonb_build_object(
        'v_mv_cpte', jsonb_build_object(
            'clave', 's.TC || '' '' || s.IDCOMPROBANTE || '' '' || s.IDCOMPLEMENTO',
            'quita', CASE WHEN p_en_lugar THEN 'false' ELSE format(
                '(%1$s AND s.IDCOMPLEMENTO = 0) OR (s.IDCOMPLEMENTO = 0 AND EXISTS (SELECT 1 FROM unnest(%2$L::text[]) AS x(r) '
                '  WHERE s.TC = split_part(x.r, ''|'', 1)::bpchar '
                '    AND s.IDCOMPROBANTE = (split_part(x.r, ''|'', 2) || split_part(x.r, ''|'', 3) || split_part(x.r, ''|'', 4))::bpchar))',
                del_cpte, recibos) END,
            'cambia', CASE WHEN p_en_lugar
                THEN format('%s AND zq_cambia_solo(to_jsonb(s), to_jsonb(r), ARRAY[''anulada'']) AND s.ANULADA = 1', del_cpte)
                -- An origin opened again only when its save closed it or took of its lines; its
                -- closing date cleared only on an order or delivery note it applied, as the
                -- desk's removal clears it.
                ELSE format('s.IDCOMPLEMENTO = 0 AND EXISTS (SELECT 1 FROM unnest(%1$L::text[]) AS x(o) '
                            '  WHERE s.TC = split_part(x.o, ''|'', 1)::bpchar AND s.IDCOMPROBANTE = split_part(x.o, ''|'', 2)::bpchar) '
                            'AND zq_cambia_solo(to_jsonb(s), to_jsonb(r), ARRAY[''finalizada'', ''fechafinalizacion'']) '
                            'AND coalesce(s.FINALIZADA, 0) = 0 '
                            'AND EXISTS (SELECT 1 FROM ZQ_TOMAS_ORIGEN t WHERE t.GRABACION = %3$s AND t.TC = upper(btrim(r.TC::text)) '
                            '            AND t.IDCOMPROBANTE = upper(btrim(r.IDCOMPROBANTE::text)) AND (t.ID = 0 OR t.FACTURAR > 0)) '
                            'AND (s.FECHAFINALIZACION IS NOT DISTINCT FROM r.FECHAFINALIZACION '
                            '     OR (s.FECHAFINALIZACION IS NULL AND EXISTS (SELECT 1 FROM unnest(%2$L::text[]) AS x(o) '
                            '         WHERE s.TC = split_part(x.o, ''|'', 1)::bpchar AND s.IDCOMPROBANTE = split_part(x.o, ''|'', 2)::bpchar)))',
                            origenes, aplicados, coalesce(su_grabacion::text, 'NULL')) END,
            'debe', CASE WHEN p_en_lugar THEN jsonb_build_array(del_cpte) ELSE jsonb_build_array(
                del_cpte || ' AND s.IDCOMPLEMENTO = 0',
                format('s.IDCOMPLEMENTO = 0 AND (s.TC, s.IDCOMPROBANTE) IN (SELECT split_part(e.r, ''|'', 1)::bpchar, '
                       '(split_part(e.r, ''|'', 2) || split_part(e.r, ''|'', 3) || split_part(e.r, ''|'', 4))::bpchar FROM unnest(%L::text[]) AS e(r))',
                       recibos)) END),
        'v_mv_cpteinsumos', jsonb_build_object(
            'clave', 's.TC || '' '' || s.IDCOMPROBANTE || '' '' || s.SECUENCIA',
            'quita', CASE WHEN p_en_lugar THEN 'false' ELSE del_cpte || ' AND s.IDCOMPLEMENTO = 0' END,
            -- The quantities its origin gave it, given back to the origin's lines.
            'cambia', CASE WHEN p_en_lugar THEN 'false' ELSE format(
                'EXISTS (SELECT 1 FROM unnest(%L::text[]) AS x(o) WHERE split_part(x.o, ''|'', 1) IN (''PR'', ''NP'', ''RM'') '
                '   AND s.TC = split_part(x.o, ''|'', 1)::bpchar AND s.IDCOMPROBANTE = split_part(x.o, ''|'', 2)::bpchar) '
                'AND zq_cambia_solo(to_jsonb(s), to_jsonb(r), ARRAY[''cantidadafacturar'', ''cantidadpreparada'', ''recepcion'']) '
                'AND coalesce(s.CANTIDADAFACTURAR, 0) >= coalesce(r.CANTIDADAFACTURAR, 0) '
                -- no more than its save took of that line
                'AND coalesce(s.CANTIDADAFACTURAR, 0) - coalesce(r.CANTIDADAFACTURAR, 0) <= coalesce(' || format(tomado, 'r.ID') || ', 0) '
                'AND coalesce(s.CANTIDADAFACTURAR, 0) <= greatest(coalesce(r.CANTIDAD, 0), coalesce(r.CANTIDADAFACTURAR, 0)) '
                'AND coalesce(s.CANTIDADPREPARADA, 0) >= 0 AND coalesce(s.CANTIDADPREPARADA, 0) <= coalesce(r.CANTIDADPREPARADA, 0) '
                'AND coalesce(r.CANTIDADPREPARADA, 0) - coalesce(s.CANTIDADPREPARADA, 0) <= coalesce(s.CANTIDADAFACTURAR, 0) - coalesce(r.CANTIDADAFACTURAR, 0) '
                'AND (coalesce(s.RECEPCION, 0) = 0 OR s.RECEPCION IS NOT DISTINCT FROM r.RECEPCION)', origenes) END,
            'debe', CASE WHEN p_en_lugar THEN '[]'::jsonb ELSE jsonb_build_array(del_cpte || ' AND s.IDCOMPLEMENTO = 0') END),
        'v_mv_cptetareas', jsonb_build_object(
            'clave', 's.TC || '' '' || s.IDCOMPROBANTE || '' '' || s.SECUENCIA',
            'quita', CASE WHEN p_en_lugar THEN 'false' ELSE del_cpte || ' AND s.IDCOMPLEMENTO = 0' END,
            'cambia', 'false',
            'debe', CASE WHEN p_en_lugar THEN '[]'::jsonb ELSE jsonb_build_array(del_cpte || ' AND s.IDCOMPLEMENTO = 0') END),
        'v_mv_cpte_observ', jsonb_build_object(
            'clave', 's.TC || '' '' || s.IDCOMPROBANTE || '' '' || s.SECUENCIA',
            'quita', CASE WHEN p_en_lugar THEN 'false' ELSE del_cpte || ' AND s.IDCOMPLEMENTO = 0 AND s.TIPO_OBS = ''OC''' END,
            'cambia', 'false',
            'debe', CASE WHEN p_en_lugar THEN '[]'::jsonb ELSE jsonb_build_array(del_cpte || ' AND s.IDCOMPLEMENTO = 0 AND s.TIPO_OBS = ''OC''') END),
        'v_mv_stock', jsonb_build_object(
            'clave', 's.TC || '' '' || s.IDCOMPROBANTE || '' '' || s.SECUENCIA',
            'quita', CASE WHEN p_en_lugar THEN 'false' ELSE del_cpte || ' AND s.IDCOMPLEMENTO = 0' END,
            'cambia', CASE WHEN p_en_lugar
                THEN del_cpte || ' AND zq_cambia_solo(to_jsonb(s), to_jsonb(r), ARRAY[''anulado'']) AND s.ANULADO = 1' ELSE 'false' END,
            'debe', jsonb_build_array(CASE WHEN p_en_lugar THEN del_cpte ELSE del_cpte || ' AND s.IDCOMPLEMENTO = 0' END)),
        'mv_aplicacion', jsonb_build_object(
            'clave', 's.TC || '' '' || coalesce(s.IDCOMPROBANTE, '''') || '' -> '' || coalesce(s.TCO_ORIGEN, '''') || '' '' || coalesce(s.IDCOMPROBANTE_ORIGEN, '''')',
            'quita', format('(s.TC = %1$s::bpchar AND %2$s) '
                            'OR (s.TCO_ORIGEN = %1$s::bpchar AND s.SUCURSAL_ORIGEN = %3$s::bpchar AND s.NUMERO_ORIGEN = %4$s::bpchar '
                            '    AND s.LETRA_ORIGEN = %5$s::bpchar) '
                            'OR (s.TCO_ORIGEN = ''NCPE'' AND EXISTS (SELECT 1 FROM unnest(%6$L::text[]) AS x(n) '
                            '    WHERE s.IDCOMPROBANTE_ORIGEN = (split_part(x.n, ''|'', 1) || split_part(x.n, ''|'', 2) || ''C'')::bpchar))',
                            q_tc, del_spnl, q_suc, q_num, q_let, notas),
            'cambia', 'false',
            'debe', jsonb_build_array(format('s.TC = %s::bpchar AND %s', q_tc, del_spnl),
                                      format('s.TCO_ORIGEN = %s::bpchar AND s.SUCURSAL_ORIGEN = %s::bpchar AND s.NUMERO_ORIGEN = %s::bpchar '
                                             'AND s.LETRA_ORIGEN = %s::bpchar', q_tc, q_suc, q_num, q_let))),
        'mv_asientos', jsonb_build_object(
            'clave', 's.TC || '' '' || s.SUCURSAL || s.NUMERO || s.LETRA || '' '' || s."numero asiento" || ''/'' || s.SECUENCIA',
            'quita', asiento_quitable,
            'cambia', format(
                -- A settled note's rows no longer settled.
                '(EXISTS (SELECT 1 FROM unnest(%1$L::text[]) AS x(n) WHERE s.TC = ''NCPE'' AND s.SUCURSAL = split_part(x.n, ''|'', 1)::bpchar '
                '     AND s.NUMERO = split_part(x.n, ''|'', 2)::bpchar AND s.LETRA = split_part(x.n, ''|'', 3)::bpchar) '
                ' AND zq_cambia_solo(to_jsonb(s), to_jsonb(r), ARRAY[''conciliado'']) AND coalesce(s.CONCILIADO, 0) = 0)',
                notas) || CASE WHEN p_en_lugar THEN format(
                -- Its own rows kept with zero amounts and the annulment's texts.
                ' OR (s.TC = %1$s::bpchar AND %3$s AND zq_cambia_solo(to_jsonb(s), to_jsonb(r), %4$L::text[] || ARRAY[''cabnombre'', ''detalle'']) '
                '     AND %5$s AND (rtrim(coalesce(s.CABNOMBRE::text, '''')) COLLATE "C") LIKE ''Anulado **%%'' '
                '     AND length(rtrim(coalesce(s.CABNOMBRE::text, ''''))) <= 50 '
                '     AND (rtrim(coalesce(s.DETALLE::text, '''')) COLLATE "C") LIKE (repeat(chr(255), 2) || ''Anulado ** Importe (%%) **'')) '
                -- The receipt's entry emptied.
                ' OR (EXISTS (SELECT 1 FROM unnest(%6$L::text[]) AS x(r) '
                '     WHERE s.TC IN (split_part(x.r, ''|'', 1)::bpchar, zq_tipo_equivalente(split_part(x.r, ''|'', 1))::bpchar) '
                '       AND s.SUCURSAL = split_part(x.r, ''|'', 2)::bpchar AND s.NUMERO = split_part(x.r, ''|'', 3)::bpchar '
                '       AND s.LETRA = split_part(x.r, ''|'', 4)::bpchar) '
                '     AND zq_cambia_solo(to_jsonb(s), to_jsonb(r), ARRAY[''importe'']) AND s.IMPORTE = 0)',
                q_tc, NULL::text, del_spnl, importes, ceros, recibos) ELSE '' END,
            'debe', CASE WHEN p_en_lugar THEN jsonb_build_array(debe_doc) ELSE jsonb_build_array(debe_doc, debe_cmv, debe_recibos) END),
        'mv_asientosccosto', jsonb_build_object(
            'clave', 's.MES_OPERATIVO || ''/'' || s.PERIODO || '' '' || s.TIPO_REG || '' '' || s."numero asiento" || ''/'' || s.SECUENCIA',
            -- The cost centres of an entry it removes.
            'quita', format('EXISTS (SELECT 1 FROM public.mv_asientos s2 WHERE s2.MES_OPERATIVO = s.MES_OPERATIVO AND s2.PERIODO = s.PERIODO '
                            '   AND coalesce(s2.TIPO_REG, '''') = s.TIPO_REG AND s2."numero asiento" = s."numero asiento" AND (%s))',
                            replace(asiento_quitable, 's.', 's2.')),
            'cambia', 'false',
            'debe', CASE WHEN p_en_lugar THEN '[]'::jsonb ELSE jsonb_build_array(
                format(centros_de, replace(debe_doc, 's.', 's2.')), format(centros_de, replace(debe_cmv, 's.', 's2.')),
                format(centros_de, replace(debe_recibos, 's.', 's2.'))) END),
        'v_mv_ctrol_cpte', jsonb_build_object(
            'clave', 's.TC || '' '' || s.SUCURSAL || s.NUMERO || s.LETRA',
            'quita', CASE WHEN p_en_lugar THEN 'false' ELSE format('s.TC = %s::bpchar AND %s', q_tc, del_spnl) END,
            'cambia', 'false',
            'debe', CASE WHEN p_en_lugar THEN '[]'::jsonb ELSE jsonb_build_array(format('s.TC = %s::bpchar AND %s', q_tc, del_spnl)) END),
        'v_mv_reservas', jsonb_build_object(
            'clave', 's.TC || '' '' || s.IDCOMPROBANTE || '' '' || s.ID',
            'quita', CASE WHEN p_en_lugar THEN 'false' ELSE del_cpte END,
            'cambia', 'false',
            'debe', CASE WHEN p_en_lugar THEN '[]'::jsonb ELSE jsonb_build_array(del_cpte) END),
        'ma_cuentas_saldos', jsonb_build_object(
            'clave', 's.CUENTA || '' '' || s.IDVENDEDOR',
            'quita', 'false',
            -- What its save moved on the customer's balance rows taken back, to the cent
            -- (annulled in place too: an annulled document moves no balance).
            'cambia', CASE WHEN (movido = 0 AND movido_vendedor = 0) OR h.CUENTA IS NULL THEN 'false' ELSE format(
                's.CUENTA = %1$L::bpchar AND zq_cambia_solo(to_jsonb(s), to_jsonb(r), ARRAY[''saldo'']) '
                'AND ((s.IDVENDEDOR = ''''::bpchar AND (%2$s) <> 0 AND coalesce(s.SALDO, 0) - coalesce(r.SALDO, 0) = -(%2$s)) '
                '     OR (%3$L <> '''' AND s.IDVENDEDOR = %3$L::bpchar AND (%4$s) <> 0 AND coalesce(s.SALDO, 0) - coalesce(r.SALDO, 0) = -(%4$s)))',
                btrim(h.CUENTA::text), movido, vendedor, movido_vendedor) END,
            'debe', '[]'::jsonb),
        'v_mv_bonos_detalle', jsonb_build_object(
            'clave', 's.IDTIPOBONO || '' '' || s.IDBONO',
            'quita', 'false',
            'cambia', CASE WHEN v_tc = 'NC' THEN format('r.IDNC = %s::bpchar AND zq_cambia_solo(to_jsonb(s), to_jsonb(r), ARRAY[''idnc'']) '
                                                       'AND s.IDNC IS NULL', q_id) ELSE 'false' END,
            'debe', '[]'::jsonb),
        'v_mv_mutuales', jsonb_build_object(
            'clave', 's.ID::text',
            'quita', 'false',
            'cambia', CASE WHEN v_tc = 'FC' THEN format('r.FACTURA = %s::bpchar AND zq_cambia_solo(to_jsonb(s), to_jsonb(r), ARRAY[''factura'']) '
                                                       'AND s.FACTURA IS NULL', q_id) ELSE 'false' END,
            'debe', '[]'::jsonb));

    FOR t IN SELECT p.tabla FROM zq_tablas_propuesta() p WHERE to_regclass('zq_borrador.' || quote_ident(p.tabla)) IS NOT NULL LOOP
        IF reglas ? t.tabla THEN
            malo := zq_fila_no_explicada(t.tabla,
                                         format('(s.zq_borrado AND (%s)) OR (NOT s.zq_borrado AND s.zq_real IS NOT NULL AND (%s))',
                                                replace(reglas -> t.tabla ->> 'quita', 's.', 'r.'), reglas -> t.tabla ->> 'cambia'),
                                         reglas -> t.tabla ->> 'clave');
        ELSE
            malo := zq_fila_no_explicada(t.tabla, 'false', 'left((to_jsonb(s) - ARRAY[''zq_real'', ''zq_borrado'', ''zq_orden''])::text, 120)');
        END IF;
        IF malo IS NOT NULL THEN PERFORM zq_rechaza_anulacion(v_tc, v_id, 'la anulación ' || malo || ' que no es de ella'); END IF;
        -- What its origin's lines get back is at most what it took of each article.
        IF t.tabla = 'v_mv_cpteinsumos' AND NOT p_en_lugar THEN
            SELECT x.articulo INTO malo
              FROM (SELECT upper(btrim(coalesce(s.IDARTICULO::text, ''))) AS articulo,
                           sum(coalesce(s.CANTIDADAFACTURAR, 0) - coalesce(r.CANTIDADAFACTURAR, 0)) AS vuelve
                      FROM zq_borrador.v_mv_cpteinsumos s JOIN public.v_mv_cpteinsumos r ON r.ctid = s.zq_real
                     WHERE NOT s.zq_borrado GROUP BY 1) AS x
             WHERE x.vuelve > coalesce((SELECT sum(coalesce(d.CANTIDAD, 0)) FROM public.v_mv_cpteinsumos d
                                         WHERE d.TC = v_tc::bpchar AND d.IDCOMPROBANTE = v_id::bpchar AND d.IDCOMPLEMENTO = 0
                                           AND upper(btrim(coalesce(d.IDARTICULO::text, ''))) = x.articulo), 0)
             LIMIT 1;
            IF FOUND THEN
                PERFORM zq_rechaza_anulacion(v_tc, v_id, format('la anulación devuelve a su origen más %s que lo que tomó', malo));
            END IF;
        END IF;
        -- Each balance row of its account and seller that its save moved is taken back by that.
        IF t.tabla = 'ma_cuentas_saldos' AND (movido <> 0 OR movido_vendedor <> 0) AND h.CUENTA IS NOT NULL THEN
            SELECT btrim(r.IDVENDEDOR::text) AS vendedor, x.devuelve INTO f
              FROM public.ma_cuentas_saldos r
              JOIN (VALUES (''::bpchar, movido), (nullif(vendedor, '')::bpchar, movido_vendedor)) AS x(vendedor, devuelve)
                ON r.IDVENDEDOR = x.vendedor AND x.devuelve <> 0
             WHERE r.CUENTA = h.CUENTA
               AND NOT EXISTS (SELECT 1 FROM zq_borrador.ma_cuentas_saldos s
                                WHERE s.zq_real = r.ctid AND NOT s.zq_borrado AND coalesce(s.SALDO, 0) - coalesce(r.SALDO, 0) = -x.devuelve)
             ORDER BY r.IDVENDEDOR LIMIT 1;
            IF FOUND THEN
                PERFORM zq_rechaza_anulacion(v_tc, v_id, format('la anulación deja sin devolver el saldo de la cuenta %s (vendedor "%s"), que su grabación movió en %s',
                                                                btrim(h.CUENTA::text), f.vendedor, f.devuelve));
            END IF;
        END IF;
        FOR debida IN SELECT jsonb_array_elements_text(coalesce(reglas -> t.tabla -> 'debe', '[]'::jsonb)) LOOP
            malo := zq_fila_no_tocada(t.tabla, replace(debida, 's.', 'r.'), reglas -> t.tabla ->> 'clave', NOT p_en_lugar OR t.tabla = 'mv_aplicacion');
            IF malo IS NOT NULL THEN
                PERFORM zq_rechaza_anulacion(v_tc, v_id, format('la anulación deja sin %s una fila de %s (%s)',
                                                                CASE WHEN NOT p_en_lugar OR t.tabla = 'mv_aplicacion' THEN 'quitar' ELSE 'anular' END,
                                                                t.tabla, malo));
            END IF;
        END LOOP;
    END LOOP;
END $$;

-- The annulment of the stored document p_tc p_idcomprobante by a held login, called last in the
-- annulment's transaction: what its statements proposed is stored once the right is checked and
-- the proposal is found to be exactly that document's annulment. The right: a supervisor's
-- approval of it taken by this transaction, or the undo of a voucher without CAE by the session
-- that holds its request and may settle it as refused (its removal); the session's last save,
-- once, before its next one (its annulment in place, the fiscal printer's refusal, audited by the
-- server). A document with a CAE is annulled by an administrator alone, and one whose request
-- the tax authority may hold (its mark stands) by nobody until the mark is settled. An administrator's
-- login, which writes the tables itself, never gets here. 1 when stored; 0 when its statements
-- proposed nothing (a key no longer stored).
CREATE OR REPLACE FUNCTION zq_anula_comprobante(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    h record;
    en_lugar boolean;
    cambio text;
    su_grabacion bigint;
    r record;
BEGIN
    IF NOT zq_hay_grupos() OR NOT zq_sujeto_a_derechos() THEN RETURN 1; END IF;
    IF NOT zq_hay_propuesta() THEN RETURN 0; END IF;
    SELECT c.* INTO h FROM V_MV_CPTE c WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar AND c.IDCOMPLEMENTO = 0;
    IF NOT FOUND THEN PERFORM zq_rechaza_anulacion(v_tc, v_id, 'no está grabado'); END IF;
    IF zq_documento_autorizado(v_tc, v_id) THEN
        PERFORM zq_rechaza_anulacion(v_tc, v_id, 'tiene CAE otorgado, y sólo un administrador lo anula');
    END IF;
    -- A voucher whose request may be, or may yet be sent, at the tax authority: annulled here, the
    -- authority could still authorise it (or a desk send it). Its removal as refused comes after
    -- zq_cae_resuelve settled the mark, in the same transaction.
    IF EXISTS (SELECT 1 FROM MV_CAE_INCIERTOS m WHERE m.TC = v_tc::bpchar AND m.IDCOMPROBANTE = v_id::bpchar) THEN
        PERFORM zq_rechaza_anulacion(v_tc, v_id, 'tiene su autorización de AFIP sin confirmar, y no se anula hasta que una consulta al '
                                                 'servicio la resuelva');
    END IF;
    -- Removed, or annulled where it stands.
    SELECT CASE WHEN s.zq_borrado THEN 'B' ELSE 'C' END INTO cambio
      FROM zq_borrador.v_mv_cpte s, V_MV_CPTE c
     WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar AND c.IDCOMPLEMENTO = 0 AND s.zq_real = c.ctid;
    IF cambio IS NULL THEN PERFORM zq_rechaza_anulacion(v_tc, v_id, 'la anulación no quita ni anula su cabecera'); END IF;
    en_lugar := cambio = 'C';
    IF en_lugar THEN
        IF NOT zq_ultima_grabacion_propia(v_tc, v_id) THEN
            PERFORM zq_rechaza_anulacion(v_tc, v_id, 'sólo se anula sin autorización el último comprobante que grabó esta sesión, una vez; '
                                                     'los demás, con la autorización de un supervisor');
        END IF;
    -- A voucher the tax authority did not authorise: undone by the transaction that settled its
    -- request as such (zq_cae_deshace_propio, 09-electronica.sql).
    ELSIF NOT zq_anulacion_aprobada(v_tc, v_id) AND NOT zq_cae_deshace_propio(v_tc, v_id) THEN
        IF zq_anulacion_aprobada(v_tc, v_id, false) THEN
            PERFORM zq_rechaza_anulacion(v_tc, v_id, format('la autorización del supervisor mostraba otro cliente u otro importe que '
                                                            'los del comprobante grabado (%s, %s): se pide de nuevo',
                                                            btrim(coalesce(h.CUENTA::text, '')),
                                                            to_char(coalesce(h.IMPORTE, 0), 'FM999999999999990.00')));
        END IF;
        PERFORM zq_rechaza_anulacion(v_tc, v_id, 'lo anula un administrador, o con la autorización de un supervisor');
    END IF;
    PERFORM zq_juzga_anulacion_de(v_tc, v_id, en_lugar);
    IF en_lugar THEN
        -- The fiscal printer's refusal, recorded by the server: the document and each receipt
        -- whose entry the annulment empties.
        FOR r IN SELECT v_tc AS tc, v_id AS id
                 UNION
                 SELECT DISTINCT split_part(x.k, '|', 1), split_part(x.k, '|', 2) || split_part(x.k, '|', 3) || split_part(x.k, '|', 4)
                   FROM unnest(zq_recibos_de(v_tc, v_id)) AS x(k)
                  WHERE EXISTS (SELECT 1 FROM zq_borrador.mv_asientos s
                                 WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado AND s.IMPORTE = 0
                                   AND s.TC IN (split_part(x.k, '|', 1)::bpchar, zq_tipo_equivalente(split_part(x.k, '|', 1))::bpchar)
                                   AND s.SUCURSAL = split_part(x.k, '|', 2)::bpchar AND s.NUMERO = split_part(x.k, '|', 3)::bpchar
                                   AND s.LETRA = split_part(x.k, '|', 4)::bpchar) LOOP
            INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER,
                                           PROCESO, PROCESOLOTE, CUENTA)
            VALUES (left(r.tc, 4), left(r.id, 30), 0, 'B', to_char(zq_ahora(), 'DD/MM/YYYY HH24:MI:SS'), left(zq_usuario_sesion(), 50),
                    left(coalesce(inet_client_addr()::text, ''), 50), 'Error Fiscal', 'zq_anula_comprobante', '',
                    left(btrim(coalesce(h.CUENTA::text, '')), 15));
        END LOOP;
    END IF;
    -- What it gives back of its origins is no longer its save's to give.
    IF NOT en_lugar THEN
        su_grabacion := zq_grabacion_de(v_tc, v_id);
        UPDATE ZQ_TOMAS_ORIGEN t SET FACTURAR = t.FACTURAR - d.vuelve
          FROM (SELECT o.ID AS id, upper(btrim(o.TC::text)) AS tc, upper(btrim(o.IDCOMPROBANTE::text)) AS cpte,
                       sum(coalesce(s.CANTIDADAFACTURAR, 0) - coalesce(o.CANTIDADAFACTURAR, 0)) AS vuelve
                  FROM zq_borrador.v_mv_cpteinsumos s JOIN public.v_mv_cpteinsumos o ON o.ctid = s.zq_real
                 WHERE NOT s.zq_borrado GROUP BY 1, 2, 3) AS d
         WHERE t.GRABACION = su_grabacion AND t.ID = d.id AND t.TC = d.tc AND t.IDCOMPROBANTE = d.cpte;
        DELETE FROM ZQ_TOMAS_ORIGEN t USING zq_borrador.v_mv_cpte s, public.v_mv_cpte o
         WHERE o.ctid = s.zq_real AND NOT s.zq_borrado AND coalesce(s.FINALIZADA, 0) = 0 AND coalesce(o.FINALIZADA, 0) = 1
           AND t.GRABACION = su_grabacion AND t.ID = 0 AND t.TC = upper(btrim(o.TC::text)) AND t.IDCOMPROBANTE = upper(btrim(o.IDCOMPROBANTE::text));
    END IF;
    -- What it took back of its save's balance moves is no longer that save's to take.
    UPDATE ZQ_GRABACION_SALDOS g SET MOVIDO = g.MOVIDO + d.cambio
      FROM (SELECT upper(btrim(o.CUENTA::text)) AS cuenta, btrim(coalesce(o.IDVENDEDOR::text, '')) AS vendedor,
                   sum(coalesce(s.SALDO, 0) - coalesce(o.SALDO, 0)) AS cambio
              FROM zq_borrador.ma_cuentas_saldos s JOIN public.ma_cuentas_saldos o ON o.ctid = s.zq_real
             WHERE NOT s.zq_borrado GROUP BY 1, 2) AS d
     WHERE g.GRABACION = zq_grabacion_de(v_tc, v_id) AND g.CUENTA = d.cuenta AND g.IDVENDEDOR = d.vendedor;
    PERFORM zq_aplica_propuesta();
    IF en_lugar THEN PERFORM zq_olvida_ultima_grabacion(); END IF;
    DELETE FROM ZQ_ANULACIONES_APROBADAS z WHERE z.XACT = pg_current_xact_id() AND z.TC = v_tc AND z.IDCOMPROBANTE = v_id;
    RETURN 1;
END $$;

-- The ledger entry of the session's last save posted again, once (the fiscal printer adjusted
-- its amounts): the rows that save posted under the document's ledger type removed, and the same
-- document's entry written under a new number, claimed as a save claims it (the next of its
-- month, period and register), balanced, each account on each side moved by less than a unit
-- (what a printer's rounding moves), and else the same entry as stored. 1 when stored; 0 when
-- nothing was proposed.
CREATE OR REPLACE FUNCTION zq_reasienta_comprobante(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    v_equ text := zq_tipo_equivalente(p_tc);
    d record;
    n record;
    malo text;
    t record;
    nuevo text;
    -- The columns the desk's re-post works out again from the adjusted totals.
    importes text[] := ARRAY['importe', 'cabimporte', 'liva_total', 'liva_impnetograv', 'liva_impnetongrav', 'liva_impiva', 'liva_impivarec',
                             'liva_impiva2', 'liva_impiva3', 'liva_exento', 'liva_itc', 'liva_ret_ibtos', 'liva_ret_perc'];
BEGIN
    IF NOT zq_hay_grupos() OR NOT zq_sujeto_a_derechos() THEN RETURN 1; END IF;
    IF NOT zq_hay_propuesta() THEN RETURN 0; END IF;
    IF NOT zq_ultima_grabacion_propia(v_tc, v_id) OR zq_documento_autorizado(v_tc, v_id) THEN
        RAISE EXCEPTION 'El usuario % no puede volver a grabar el asiento del comprobante % %: sólo el del último comprobante que grabó esta sesión, una vez.',
            zq_usuario_sesion(), v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- Its ledger type's entry under its number is its own only when no other stored document of
    -- that number posts under the same type (a ticket invoice and an invoice share one).
    IF NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = v_tc::bpchar AND c.IDCOMPROBANTE = v_id::bpchar AND c.IDCOMPLEMENTO = 0)
       OR EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.IDCOMPROBANTE = v_id::bpchar AND c.IDCOMPLEMENTO = 0 AND c.TC <> v_tc::bpchar
                                              AND (c.TC = v_equ::bpchar OR zq_tipo_equivalente(c.TC::text) = v_equ)) THEN
        RAISE EXCEPTION 'El usuario % no puede volver a grabar el asiento del comprobante % %: su asiento no es sólo suyo.', zq_usuario_sesion(), v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    nuevo := format('s.TC = %L::bpchar AND s.SUCURSAL = %L::bpchar AND s.NUMERO = %L::bpchar AND s.LETRA = %L::bpchar',
                    v_equ, substr(v_id, 1, 4), substr(v_id, 5, 8), substr(v_id, 13, 1));
    -- The entry as stored: one month, period, register and number.
    SELECT count(*) AS filas, count(DISTINCT (a.MES_OPERATIVO, a.PERIODO, coalesce(a.TIPO_REG, ''), a."numero asiento")) AS asientos,
           min(a.MES_OPERATIVO) AS mes, min(a.PERIODO) AS periodo, min(coalesce(a.TIPO_REG, '')) AS registro
      INTO d FROM MV_ASIENTOS a
     WHERE a.TC = v_equ::bpchar AND a.SUCURSAL = substr(v_id, 1, 4)::bpchar AND a.NUMERO = substr(v_id, 5, 8)::bpchar
       AND a.LETRA = substr(v_id, 13, 1)::bpchar;
    IF d.filas = 0 OR d.asientos <> 1 THEN
        RAISE EXCEPTION 'El usuario % no puede volver a grabar el asiento del comprobante % %: no tiene un asiento grabado.', zq_usuario_sesion(), v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- Only its rows removed, and rows of the same document and month added, with one claim.
    FOR t IN SELECT p.tabla FROM zq_tablas_propuesta() p WHERE to_regclass('zq_borrador.' || quote_ident(p.tabla)) IS NOT NULL LOOP
        malo := zq_fila_no_explicada(t.tabla,
            CASE t.tabla
                WHEN 'mv_asientos' THEN format('(s.zq_borrado AND %1$s) OR (s.zq_real IS NULL AND %2$s AND s.MES_OPERATIVO = %3$s '
                                               'AND s.PERIODO IS NOT DISTINCT FROM %4$s AND coalesce(s.TIPO_REG, '''') = %5$L)',
                                               replace(nuevo, 's.', 'r.'), nuevo, d.mes, coalesce(d.periodo::text, 'NULL'), d.registro)
                WHEN 'mv_asientos_numeros' THEN format('s.zq_real IS NULL AND s.MES_OPERATIVO = %1$s AND s.PERIODO IS NOT DISTINCT FROM %2$s '
                                                       'AND s.TIPO_REG = %3$L', d.mes, coalesce(d.periodo::text, 'NULL'), d.registro)
                ELSE 'false' END,
            CASE t.tabla WHEN 'mv_asientos' THEN 's.TC || '' '' || s.SUCURSAL || s.NUMERO || s.LETRA || '' '' || s."numero asiento" || ''/'' || s.SECUENCIA'
                         WHEN 'mv_asientos_numeros' THEN 's.MES_OPERATIVO || ''/'' || s.PERIODO || '' '' || s."numero asiento"'
                         ELSE 'left((to_jsonb(s) - ARRAY[''zq_real'', ''zq_borrado'', ''zq_orden''])::text, 120)' END);
        IF malo IS NOT NULL THEN
            RAISE EXCEPTION 'El usuario % no puede volver a grabar el asiento del comprobante % %: % que no es de ese asiento.',
                zq_usuario_sesion(), v_tc, v_id, 'la grabación ' || malo
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    END LOOP;
    malo := zq_fila_no_tocada('mv_asientos', replace(nuevo, 's.', 'r.'), 's.SECUENCIA::text', true);
    IF malo IS NOT NULL THEN
        RAISE EXCEPTION 'El usuario % no puede volver a grabar el asiento del comprobante % %: deja la fila % del asiento anterior.',
            zq_usuario_sesion(), v_tc, v_id, malo
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- One number, the one claimed, never given before and no further than the next.
    SELECT count(DISTINCT s."numero asiento") AS numeros, min(s."numero asiento") AS numero,
           coalesce(sum(s.IMPORTE) FILTER (WHERE upper(s."debe-haber"::text) = 'D'), 0) AS debe,
           coalesce(sum(s.IMPORTE) FILTER (WHERE upper(s."debe-haber"::text) = 'H'), 0) AS haber,
           (SELECT count(*) FROM zq_borrador.mv_asientos_numeros c WHERE c.zq_real IS NULL) AS reclamos,
           (SELECT min(c."numero asiento") FROM zq_borrador.mv_asientos_numeros c WHERE c.zq_real IS NULL) AS reclamado
      INTO n FROM zq_borrador.mv_asientos s WHERE s.zq_real IS NULL;
    IF n.numeros <> 1 OR n.reclamos <> 1 OR n.reclamado IS DISTINCT FROM n.numero OR n.numero < 1
       OR EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE a.MES_OPERATIVO = d.mes AND a.PERIODO IS NOT DISTINCT FROM d.periodo
                                                AND coalesce(a.TIPO_REG, '') = d.registro AND a."numero asiento" = n.numero)
       OR EXISTS (SELECT 1 FROM MV_ASIENTOS_NUMEROS c WHERE c.MES_OPERATIVO = d.mes AND c.PERIODO IS NOT DISTINCT FROM d.periodo
                                                        AND c.TIPO_REG = d.registro AND c."numero asiento" = n.numero)
       OR n.numero > 1 + greatest(
              (SELECT max(a."numero asiento") FROM MV_ASIENTOS a WHERE a.MES_OPERATIVO = d.mes AND a.PERIODO IS NOT DISTINCT FROM d.periodo
                                                                   AND coalesce(a.TIPO_REG, '') = d.registro),
              (SELECT max(c."numero asiento") FROM MV_ASIENTOSCCOSTO c WHERE c.MES_OPERATIVO = d.mes AND c.PERIODO IS NOT DISTINCT FROM d.periodo
                                                                        AND c.TIPO_REG = d.registro),
              (SELECT max(c."numero asiento") FROM MV_ASIENTOS_NUMEROS c WHERE c.MES_OPERATIVO = d.mes AND c.PERIODO IS NOT DISTINCT FROM d.periodo
                                                                          AND c.TIPO_REG = d.registro), 0) THEN
        RAISE EXCEPTION 'El usuario % no puede volver a grabar el asiento del comprobante % %: su número es el próximo del registro, reclamado una vez.',
            zq_usuario_sesion(), v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The same entry written again as the desk builds it: row by row in its order, each as the
    -- stored one but for its number and order, the amounts the printer adjusted (each by less
    -- than a unit), the day it was posted (never earlier) and its detail (the stored one, or the
    -- concept the same save's receipt took): the same accounts, dates, names, origins, state and
    -- CAE copy (which only the server's CAE road writes).
    SELECT coalesce(x.nueva ->> 'secuencia', x.vieja ->> 'secuencia', '?') INTO malo
      FROM (SELECT v.fila AS vieja, p.fila AS nueva
              FROM (SELECT row_number() OVER (ORDER BY a.SECUENCIA, a.CUENTA) AS orden, to_jsonb(a) AS fila
                      FROM MV_ASIENTOS a
                     WHERE a.TC = v_equ::bpchar AND a.SUCURSAL = substr(v_id, 1, 4)::bpchar AND a.NUMERO = substr(v_id, 5, 8)::bpchar
                       AND a.LETRA = substr(v_id, 13, 1)::bpchar) AS v
              FULL JOIN (SELECT row_number() OVER (ORDER BY s.SECUENCIA, s.CUENTA, s.zq_orden) AS orden,
                                to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'] AS fila
                           FROM zq_borrador.mv_asientos s WHERE s.zq_real IS NULL) AS p ON p.orden = v.orden) AS x
     WHERE x.vieja IS NULL OR x.nueva IS NULL
        OR (x.nueva - importes - ARRAY['numero asiento', 'secuencia', 'fechahora_grabacion', 'detalle'])
           <> (x.vieja - importes - ARRAY['numero asiento', 'secuencia', 'fechahora_grabacion', 'detalle'])
        OR EXISTS (SELECT 1 FROM unnest(importes) AS k(c)
                    WHERE abs(coalesce((x.nueva ->> k.c)::numeric, 0) - coalesce((x.vieja ->> k.c)::numeric, 0)) >= 1)
        OR (x.nueva ->> 'fechahora_grabacion' IS NOT NULL AND (x.nueva ->> 'fechahora_grabacion')::timestamp > zq_reloj())
        OR (x.vieja ->> 'fechahora_grabacion' IS NOT NULL
            AND coalesce((x.nueva ->> 'fechahora_grabacion')::timestamp < (x.vieja ->> 'fechahora_grabacion')::timestamp, true))
        OR ((x.nueva -> 'detalle') IS DISTINCT FROM (x.vieja -> 'detalle')
            AND NOT EXISTS (SELECT 1 FROM unnest(zq_recibos_de(v_tc, v_id)) AS e(k), MV_ASIENTOS a
                             WHERE a.TC IN (split_part(e.k, '|', 1)::bpchar, zq_tipo_equivalente(split_part(e.k, '|', 1))::bpchar)
                               AND a.SUCURSAL = split_part(e.k, '|', 2)::bpchar AND a.NUMERO = split_part(e.k, '|', 3)::bpchar
                               AND a.LETRA = split_part(e.k, '|', 4)::bpchar AND (to_jsonb(a) -> 'detalle') = (x.nueva -> 'detalle')))
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'El usuario % no puede volver a grabar el asiento del comprobante % %: su fila % no es la del asiento grabado con sus importes ajustados.',
            zq_usuario_sesion(), v_tc, v_id, malo
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The printer rounds: the entry balances as a save's must, and no account moves by a unit.
    IF abs(n.debe - n.haber) > 0.2 OR EXISTS (
           SELECT 1 FROM (SELECT upper(btrim(x.CUENTA::text)) AS cuenta, upper(btrim(coalesce(x."debe-haber"::text, ''))) AS lado,
                                 sum(CASE WHEN x.nuevo THEN coalesce(x.IMPORTE, 0) ELSE -coalesce(x.IMPORTE, 0) END) AS cambio
                            FROM (SELECT s.CUENTA, s."debe-haber", s.IMPORTE, true AS nuevo FROM zq_borrador.mv_asientos s WHERE s.zq_real IS NULL
                                  UNION ALL
                                  SELECT a.CUENTA, a."debe-haber", a.IMPORTE, false FROM zq_borrador.mv_asientos s JOIN MV_ASIENTOS a ON a.ctid = s.zq_real
                                   WHERE s.zq_borrado) AS x
                           GROUP BY 1, 2) AS c
            WHERE abs(c.cambio) >= 1) THEN
        RAISE EXCEPTION 'El usuario % no puede volver a grabar el asiento del comprobante % %: sus importes no son los grabados ajustados por la impresora fiscal.',
            zq_usuario_sesion(), v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM zq_aplica_propuesta();
    PERFORM zq_olvida_ultima_grabacion();
    RETURN 1;
END $$;

-- The approvals the annulments take, and the rights on this file's pieces, put in place by
-- zq_protege_tablas().
CREATE OR REPLACE FUNCTION zq_protege_anulacion() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    f text;
BEGIN
    -- Its earlier form: a mark in the session's temporary table.
    DROP TRIGGER IF EXISTS zq_anulacion_autorizada ON MA_CLAVEPIN;
    CREATE TRIGGER zq_anulacion_autorizada AFTER UPDATE OF CONSUMIDA ON MA_CLAVEPIN FOR EACH ROW
        WHEN (NEW.CONSUMIDA = 1 AND coalesce(OLD.CONSUMIDA, 0) = 0 AND NEW.AUTORIZADO = 1 AND btrim(NEW.MOTIVO::text) = '04')
        EXECUTE FUNCTION zq_anota_anulacion_aprobada();
    REVOKE ALL ON ZQ_ANULACIONES_APROBADAS FROM PUBLIC;
    -- What each save stored, for every login's writes (the owner's apply of a proposal too).
    DROP TRIGGER IF EXISTS zq_grabacion ON V_MV_CPTE;
    CREATE TRIGGER zq_grabacion AFTER INSERT OR DELETE ON V_MV_CPTE FOR EACH ROW EXECUTE FUNCTION zq_anota_grabacion();
    DROP TRIGGER IF EXISTS zq_cierre ON V_MV_CPTE;
    CREATE TRIGGER zq_cierre AFTER UPDATE ON V_MV_CPTE FOR EACH ROW
        WHEN (coalesce(NEW.FINALIZADA, 0) = 1 AND coalesce(OLD.FINALIZADA, 0) <> 1 AND coalesce(NEW.IDCOMPLEMENTO, 0) = 0)
        EXECUTE FUNCTION zq_anota_grabacion();
    DROP TRIGGER IF EXISTS zq_toma ON V_MV_CPTEINSUMOS;
    CREATE TRIGGER zq_toma AFTER UPDATE ON V_MV_CPTEINSUMOS FOR EACH ROW
        WHEN (coalesce(NEW.CANTIDADAFACTURAR, 0) < coalesce(OLD.CANTIDADAFACTURAR, 0))
        EXECUTE FUNCTION zq_anota_grabacion();
    -- A header stored before: by its row's transaction, kept apart from every later one.
    INSERT INTO ZQ_GRABACION_CABECERAS (TC, IDCOMPROBANTE, GRABACION)
    SELECT upper(btrim(c.TC::text)), upper(btrim(c.IDCOMPROBANTE::text)), -1 - c.xmin::text::bigint
      FROM V_MV_CPTE c WHERE coalesce(c.IDCOMPLEMENTO, 0) = 0
    ON CONFLICT DO NOTHING;
    DROP TRIGGER IF EXISTS zq_saldo ON MA_CUENTAS_SALDOS;
    CREATE TRIGGER zq_saldo AFTER INSERT OR DELETE ON MA_CUENTAS_SALDOS FOR EACH ROW EXECUTE FUNCTION zq_anota_saldo();
    DROP TRIGGER IF EXISTS zq_saldo_cambiado ON MA_CUENTAS_SALDOS;
    CREATE TRIGGER zq_saldo_cambiado AFTER UPDATE ON MA_CUENTAS_SALDOS FOR EACH ROW
        WHEN (OLD.SALDO IS DISTINCT FROM NEW.SALDO OR OLD.CUENTA IS DISTINCT FROM NEW.CUENTA OR OLD.IDVENDEDOR IS DISTINCT FROM NEW.IDVENDEDOR)
        EXECUTE FUNCTION zq_anota_saldo();
    REVOKE ALL ON ZQ_GRABACION_CABECERAS, ZQ_TOMAS_ORIGEN, ZQ_GRABACION_SALDOS, ZQ_GRABACION_SALDOS_DESDE FROM PUBLIC;
    -- The saves were once recorded by their transaction's id: every save from here on is
    -- numbered past those.
    PERFORM setval('zq_borrador.escrituras', greatest(
        (SELECT last_value FROM zq_borrador.escrituras), txid_current(),
        (SELECT max(g.GRABACION) FROM ZQ_GRABACION_CABECERAS g), (SELECT max(t.GRABACION) FROM ZQ_TOMAS_ORIGEN t)));
    -- The saves before this one moved balances nobody recorded.
    INSERT INTO ZQ_GRABACION_SALDOS_DESDE (DESDE)
    SELECT last_value FROM zq_borrador.escrituras WHERE NOT EXISTS (SELECT 1 FROM ZQ_GRABACION_SALDOS_DESDE);
    FOREACH f IN ARRAY ARRAY['zq_anota_anulacion_aprobada()', 'zq_anulacion_aprobada(text, text, boolean)', 'zq_signo_libro_iva(text)',
                             'zq_fila_no_explicada(text, text, text)', 'zq_fila_no_tocada(text, text, text, boolean)',
                             'zq_juzga_anulacion_de(text, text, boolean)', 'zq_anota_grabacion()', 'zq_grabacion_de(text, text)',
                             'zq_escritura_en_curso()', 'zq_grabado_en_esta_transaccion(text, text)',
                             'zq_recibos_de(text, text)', 'zq_anota_saldo()', 'zq_saldo_del_documento(text, text)',
                             'zq_saldo_a_devolver(text, text, text)'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
END $$;
