-- A clerk's work taken as whole documents, judged when the transaction commits. The row guards of
-- 06-derechos.sql weigh each row as it is written; a save writes its lines (and a stock movement
-- its rows) before its header, so what they let through for a key without header is judged here
-- once the transaction is whole:
-- - every key a held login (zq_cuando_sujeto()) wrote lines, task lines, remarks or stock rows
--   under holds them at commit only as a document this transaction saved, modified or annulled
--   (its header written, or opened by zq_anula_comprobante), or, for stock rows and component
--   lines without header, as a stock movement whose number this transaction took; no row stays
--   under a provisional key;
-- - a ledger entry it posted is of a document this transaction (or, posted again, this session)
--   saved, of an entry an annulment opened, one whose number this transaction took, or the
--   reversal of the pending supplier credit note a debit note it saved reconciles;
-- - a numbering row moves only up, and only to the number after one whose document this
--   transaction wrote; a number is claimed only for the entry this transaction posts under it;
-- - a cost-centre row stands only on an entry this transaction may write;
-- - an application is the save's of its own document (the applying one, or the document a
--   delivery trip takes, the debit note that reconciles a pending credit note with its
--   reversal): that document is written or opened by this transaction, and so is a receipt it
--   applies (a refund); what an annulment opens is read from applications stored before the
--   transaction (06-derechos.sql);
-- - a new header does not take a key whose ledger entry or applications were stored before.
-- The keys to judge are kept where only these functions reach them: a temporary table of the
-- session owned by the owner, whose deferred trigger judges each key at commit. Run again, every
-- piece is put back as written here.

-- The session's table of keys to judge when it is these functions' own.
CREATE OR REPLACE FUNCTION zq_juicio_propio() RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ SELECT zq_temporal_propia('zq_juicio') $$;

-- The table made on first use, with the trigger that judges each of its rows at commit.
CREATE OR REPLACE FUNCTION zq_juicio_prepara() RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF to_regclass('pg_temp.zq_juicio') IS NULL THEN
        -- TIPO: 'F' rows of a document's table (TABLA) under a key; 'L' a ledger entry posted;
        -- 'C' a number claimed; 'N' a numbering row moved to the number after ID (TC its code);
        -- 'V' a delivery trip written; 'A' an application row written (ID its row's id);
        -- 'K' cost-centre rows of an entry (ID month|period|register|entry number).
        CREATE TEMPORARY TABLE zq_juicio (XACT bigint NOT NULL, TIPO text NOT NULL, TABLA text NOT NULL, TC text NOT NULL,
                                          ID text NOT NULL, PRIMARY KEY (XACT, TIPO, TABLA, TC, ID));
        CREATE CONSTRAINT TRIGGER zq_juzga AFTER INSERT ON pg_temp.zq_juicio DEFERRABLE INITIALLY DEFERRED FOR EACH ROW
            WHEN (NEW.TIPO IN ('F', 'L', 'C', 'N', 'A', 'K')) EXECUTE FUNCTION zq_juzga();
    ELSIF NOT zq_juicio_propio() THEN
        RAISE EXCEPTION 'La tabla de comprobantes a juzgar de la sesión no es del servidor.' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;

CREATE OR REPLACE FUNCTION zq_a_juzgar(p_tipo text, p_tabla text, p_tc text, p_id text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM zq_juicio_prepara();
    INSERT INTO pg_temp.zq_juicio (XACT, TIPO, TABLA, TC, ID)
    VALUES (txid_current(), p_tipo, p_tabla, upper(btrim(coalesce(p_tc, ''))), upper(btrim(coalesce(p_id, ''))))
    ON CONFLICT DO NOTHING;
END $$;

-- Whether this transaction wrote such a row (with p_tc NULL, of any type).
CREATE OR REPLACE FUNCTION zq_juzgado(p_tipo text, p_tabla text, p_tc text, p_id text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT zq_juicio_propio() THEN RETURN false; END IF;
    RETURN EXISTS (SELECT 1 FROM pg_temp.zq_juicio j
                    WHERE j.XACT = txid_current() AND j.TIPO = p_tipo AND (p_tabla IS NULL OR j.TABLA = p_tabla)
                      AND (p_tc IS NULL OR j.TC = upper(btrim(p_tc))) AND j.ID = upper(btrim(coalesce(p_id, ''))));
END $$;

-- The numbering code a document type takes its numbers from ("NUM_<type>" of the settings, or
-- the type itself).
CREATE OR REPLACE FUNCTION zq_codigo_numeracion(p_tc text) RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT upper(coalesce(nullif(zq_ajuste_datos('NUM_' || upper(btrim(coalesce(p_tc, '')))), ''), btrim(coalesce(p_tc, ''))))
$$;

-- Whether this transaction wrote, under key p_id, a document whose numbers come from the numbering
-- code p_codigo: its header, its ledger entry (under its own type or the one it is posted with),
-- a stock movement's or component lines' rows, or a delivery trip.
CREATE OR REPLACE FUNCTION zq_numero_de_esta_transaccion(p_codigo text, p_id text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_codigo text := upper(btrim(coalesce(p_codigo, '')));
    v_id text := upper(btrim(coalesce(p_id, '')));
BEGIN
    IF zq_marcas_propias() THEN
        IF EXISTS (SELECT 1 FROM pg_temp.zq_marcas m
                    WHERE m.TIPO IN ('G', 'E', 'L') AND m.XACT = txid_current() AND split_part(m.CLAVE, '|', 2) = v_id
                      AND (split_part(m.CLAVE, '|', 1) = v_codigo OR zq_codigo_numeracion(split_part(m.CLAVE, '|', 1)) = v_codigo)) THEN
            RETURN true;
        END IF;
    END IF;
    IF NOT zq_juicio_propio() THEN RETURN false; END IF;
    RETURN EXISTS (
        SELECT 1 FROM pg_temp.zq_juicio j
         WHERE j.XACT = txid_current() AND j.ID = v_id AND (j.TIPO = 'V' OR (j.TIPO = 'F' AND j.TABLA IN ('v_mv_stock', 'v_mv_cpteinsumos')))
           AND (j.TC = v_codigo OR zq_codigo_numeracion(j.TC) = v_codigo)
           AND (j.TIPO = 'V' OR zq_filas_de(j.TABLA, j.TC, j.ID)));
END $$;

-- Whether this transaction took, from the numbering row of the type's code, the number after p_id.
CREATE OR REPLACE FUNCTION zq_numero_tomado(p_tc text, p_id text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT zq_juzgado('N', NULL, zq_codigo_numeracion(p_tc), p_id) OR zq_juzgado('N', NULL, upper(btrim(coalesce(p_tc, ''))), p_id)
$$;

-- A document this transaction writes or may write whole: its header written by it (or opened by
-- an annulment, or written again in a modification), or its ledger entry posted by it, under its
-- type or the one it is posted with.
CREATE OR REPLACE FUNCTION zq_escrito_aqui(p_tc text, p_id text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT zq_documento_abierto(p_tc, p_id) OR zq_documento_modificado(p_tc, p_id)
        OR zq_asiento_abierto(p_tc, p_id, NULL, NULL) OR zq_asiento_abierto(zq_tipo_equivalente(p_tc), p_id, NULL, NULL)
$$;

-- The pending supplier credit note a debit note this transaction saved reconciles, by the key
-- p_contra of its reversal (the note's number with the letter C): the note's key when its entry
-- was stored before this transaction, the reversal is there and every row of it names that debit
-- note as its generator; NULL else.
CREATE OR REPLACE FUNCTION zq_nota_conciliada(p_contra text) RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_contra text := upper(btrim(coalesce(p_contra, '')));
    nota text;
BEGIN
    IF right(v_contra, 1) <> 'C' THEN RETURN NULL; END IF;
    SELECT upper(zq_numero_de(c.AP_SUCURSAL::text, c.AP_NUMERO::text, c.AP_LETRA::text)) INTO nota
      FROM V_MV_CPTE c
     WHERE upper(btrim(c.TC::text)) = 'ND' AND upper(btrim(coalesce(c.TCORIGEN::text, ''))) IN ('', 'NCPE')
       AND upper(zq_numero_de(c.AP_SUCURSAL::text, c.AP_NUMERO::text, 'C')) = v_contra
       AND upper(zq_numero_de(c.AP_SUCURSAL::text, c.AP_NUMERO::text, c.AP_LETRA::text)) <> v_contra
       AND zq_hay_marca('G', zq_clave_marca(c.TC::text, c.IDCOMPROBANTE::text))
       AND EXISTS (SELECT 1 FROM MV_ASIENTOS a
                    WHERE a.TC = 'NCPE' AND upper(zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                                            = upper(zq_numero_de(c.AP_SUCURSAL::text, c.AP_NUMERO::text, c.AP_LETRA::text)))
       AND NOT zq_hay_marca('L', zq_clave_marca('NCPE', zq_numero_de(c.AP_SUCURSAL::text, c.AP_NUMERO::text, c.AP_LETRA::text)))
       AND EXISTS (SELECT 1 FROM MV_ASIENTOS a
                    WHERE a.TC = 'NCPE' AND upper(zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text)) = v_contra)
       AND NOT EXISTS (SELECT 1 FROM MV_ASIENTOS a
                        WHERE a.TC = 'NCPE' AND upper(zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text)) = v_contra
                          AND zq_clave_marca(a.TC_ORIGEN::text, a.CPTE_ORIGEN::text) IS DISTINCT FROM zq_clave_marca(c.TC::text, c.IDCOMPROBANTE::text))
     LIMIT 1;
    RETURN nota;
END $$;

CREATE OR REPLACE FUNCTION zq_rechaza_juicio(p_tc text, p_id text, p_que text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'El usuario % no puede dejar % del comprobante % % sin el comprobante: lo graba su propia grabación, con su número.',
        zq_usuario_sesion(), p_que, btrim(coalesce(p_tc, '')), btrim(coalesce(p_id, ''))
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- The judge, at commit, of one key this transaction wrote.
CREATE OR REPLACE FUNCTION zq_juzga() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    clave text := zq_clave_marca(NEW.TC, NEW.ID);
    v_apl record;
    aplica text;
    origen text;
BEGIN
    IF NEW.XACT <> txid_current() THEN RETURN NULL; END IF;
    IF NEW.TIPO = 'F' THEN
        IF NOT zq_filas_de(NEW.TABLA, NEW.TC, NEW.ID) THEN RETURN NULL; END IF;
        IF zq_clave_provisional(NEW.ID) THEN
            PERFORM zq_rechaza_juicio(NEW.TC, NEW.ID, 'filas provisionales de ' || NEW.TABLA);
        END IF;
        IF EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = NEW.TC::bpchar AND c.IDCOMPROBANTE = NEW.ID::bpchar)
           AND (zq_documento_abierto(NEW.TC, NEW.ID) OR zq_documento_modificado(NEW.TC, NEW.ID)) THEN
            RETURN NULL;
        END IF;
        IF NEW.TABLA IN ('v_mv_stock', 'v_mv_cpteinsumos') AND zq_numero_tomado(NEW.TC, NEW.ID) THEN RETURN NULL; END IF;
        PERFORM zq_rechaza_juicio(NEW.TC, NEW.ID, 'las filas de ' || NEW.TABLA);
    ELSIF NEW.TIPO = 'L' THEN
        IF NOT EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE a.TC = NEW.TC::bpchar
                                                     AND zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text) = NEW.ID) THEN
            RETURN NULL;
        END IF;
        IF zq_hay_marca('E', clave, false) OR zq_hay_marca('P', 'ASIENTO|' || clave) OR zq_numero_tomado(NEW.TC, NEW.ID)
           OR (zq_hay_marca('M', clave) AND zq_modifica_todo())
           OR (NEW.TC = 'NCPE' AND zq_nota_conciliada(NEW.ID) IS NOT NULL)
           OR EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE a.TC = NEW.TC::bpchar
                                                    AND zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text) = NEW.ID
                                                    AND btrim(coalesce(a.TC_ORIGEN::text, '')) <> ''
                                                    AND zq_hay_marca('P', 'ORIGEN|' || zq_clave_marca(a.TC_ORIGEN::text, a.CPTE_ORIGEN::text))) THEN
            RETURN NULL;
        END IF;
        PERFORM zq_rechaza_juicio(NEW.TC, NEW.ID, 'el asiento');
    ELSIF NEW.TIPO = 'C' THEN
        IF NOT EXISTS (SELECT 1 FROM MV_CPTE_NUMEROS n WHERE n.TC = NEW.TC::bpchar
                                                         AND zq_numero_de(n.SUCURSAL::text, n.NUMERO::text, n.LETRA::text) = NEW.ID) THEN
            RETURN NULL;
        END IF;
        IF zq_hay_marca('L', clave) OR zq_hay_marca('E', clave) THEN RETURN NULL; END IF;
        PERFORM zq_rechaza_juicio(NEW.TC, NEW.ID, 'el número reclamado');
    ELSIF NEW.TIPO = 'A' THEN
        SELECT * INTO v_apl FROM MV_APLICACION m WHERE m.ID = NEW.ID::bigint;
        IF NOT FOUND THEN RETURN NULL; END IF;
        aplica := coalesce(nullif(zq_numero_de(v_apl.SUCURSAL::text, v_apl.NUMERO::text, v_apl.LETRA::text), ''), btrim(coalesce(v_apl.IDCOMPROBANTE::text, '')));
        origen := coalesce(nullif(zq_numero_de(v_apl.SUCURSAL_ORIGEN::text, v_apl.NUMERO_ORIGEN::text, v_apl.LETRA_ORIGEN::text), ''),
                           btrim(coalesce(v_apl.IDCOMPROBANTE_ORIGEN::text, '')));
        -- A pending supplier credit note applied to its reversal is the reconciling debit note's save's.
        IF upper(btrim(coalesce(v_apl.TC::text, ''))) = 'NCPE' AND upper(btrim(coalesce(v_apl.TCO_ORIGEN::text, ''))) = 'NCPE'
           AND zq_nota_conciliada(origen) = upper(aplica) THEN
            RETURN NULL;
        END IF;
        -- A delivery trip's application is the save's of the document the trip takes.
        IF upper(btrim(coalesce(v_apl.TC::text, ''))) = 'VJ' AND zq_escrito_aqui(v_apl.TCO_ORIGEN::text, origen) THEN RETURN NULL; END IF;
        IF zq_escrito_aqui(v_apl.TC::text, aplica)
           AND (upper(btrim(coalesce(v_apl.TCO_ORIGEN::text, ''))) NOT IN ('CBCT', 'CBFP') OR zq_escrito_aqui(v_apl.TCO_ORIGEN::text, origen)) THEN
            RETURN NULL;
        END IF;
        PERFORM zq_rechaza_juicio(v_apl.TC::text, aplica, 'una aplicación');
    ELSIF NEW.TIPO = 'K' THEN
        IF NOT EXISTS (SELECT 1 FROM MV_ASIENTOSCCOSTO k
                        WHERE k.MES_OPERATIVO || '|' || k.PERIODO || '|' || upper(btrim(coalesce(k.TIPO_REG::text, ''))) || '|' || k."numero asiento" = NEW.ID) THEN
            RETURN NULL;
        END IF;
        IF EXISTS (SELECT 1 FROM MV_ASIENTOS a
                    WHERE a.MES_OPERATIVO || '|' || a.PERIODO || '|' || upper(btrim(coalesce(a.TIPO_REG::text, ''))) || '|' || a."numero asiento" = NEW.ID
                      AND zq_asiento_abierto(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text), a.TC_ORIGEN::text, a.CPTE_ORIGEN::text)) THEN
            RETURN NULL;
        END IF;
        PERFORM zq_rechaza_juicio('', NEW.ID, 'los centros de costo del asiento');
    ELSIF NEW.TIPO = 'N' THEN
        IF zq_numero_de_esta_transaccion(NEW.TC, NEW.ID) THEN RETURN NULL; END IF;
        PERFORM zq_rechaza_juicio(NEW.TC, NEW.ID, 'la numeración (' || NEW.TABLA || ')');
    END IF;
    RETURN NULL;
END $$;

-- ---- What a statement of a held login wrote, noted for the judge ----

-- New keys of a document's table: every key of the rows added, or the keys rows were moved to.
CREATE OR REPLACE FUNCTION zq_anota_filas() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    r record;
BEGIN
    IF TG_OP = 'INSERT' THEN
        FOR r IN SELECT DISTINCT n.TC::text AS tc, n.IDCOMPROBANTE::text AS id FROM nuevas n LOOP
            PERFORM zq_a_juzgar(CASE WHEN TG_TABLE_NAME = 'mv_viajes' THEN 'V' ELSE 'F' END, TG_TABLE_NAME, r.tc, r.id);
        END LOOP;
    ELSE
        FOR r IN SELECT DISTINCT n.TC::text AS tc, n.IDCOMPROBANTE::text AS id FROM nuevas n
                  WHERE NOT EXISTS (SELECT 1 FROM viejas o WHERE o.TC = n.TC AND o.IDCOMPROBANTE = n.IDCOMPROBANTE) LOOP
            PERFORM zq_a_juzgar('F', TG_TABLE_NAME, r.tc, r.id);
        END LOOP;
    END IF;
    RETURN NULL;
END $$;

-- New ledger entries (their type and number), and the ids of application rows written.
CREATE OR REPLACE FUNCTION zq_anota_asientos() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    r record;
BEGIN
    IF TG_TABLE_NAME = 'mv_asientosccosto' THEN
        FOR r IN SELECT DISTINCT n.MES_OPERATIVO || '|' || n.PERIODO || '|' || upper(btrim(coalesce(n.TIPO_REG::text, ''))) || '|'
                                 || n."numero asiento" AS id FROM nuevas n LOOP
            PERFORM zq_a_juzgar('K', TG_TABLE_NAME, '', r.id);
        END LOOP;
        RETURN NULL;
    END IF;
    IF TG_TABLE_NAME = 'mv_aplicacion' THEN
        FOR r IN SELECT n.ID::text AS id FROM nuevas n LOOP PERFORM zq_a_juzgar('A', TG_TABLE_NAME, '', r.id); END LOOP;
        RETURN NULL;
    END IF;
    FOR r IN SELECT DISTINCT n.TC::text AS tc, zq_numero_de(n.SUCURSAL::text, n.NUMERO::text, n.LETRA::text) AS id FROM nuevas n LOOP
        PERFORM zq_a_juzgar(CASE WHEN TG_TABLE_NAME = 'mv_cpte_numeros' THEN 'C' ELSE 'L' END, TG_TABLE_NAME, r.tc, r.id);
    END LOOP;
    RETURN NULL;
END $$;

-- A numbering row's next numbers changed by a held login: never down, and each one up noted as
-- the number after the key of its point of sale and letter, for the judge.
CREATE OR REPLACE FUNCTION zq_guarda_numeracion() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    l text;
    viejo bigint;
    nuevo bigint;
    sucursal bigint;
BEGIN
    FOREACH l IN ARRAY ARRAY['a', 'b', 'c', 'e', 'm', 'r', 'x'] LOOP
        viejo := (to_jsonb(OLD) ->> (l || '_ultimo_nro'))::bigint;
        nuevo := (to_jsonb(NEW) ->> (l || '_ultimo_nro'))::bigint;
        IF nuevo IS NOT DISTINCT FROM viejo THEN CONTINUE; END IF;
        IF nuevo IS NULL OR nuevo < 1 OR (viejo IS NOT NULL AND nuevo < viejo) THEN
            RAISE EXCEPTION 'El usuario % no puede bajar la numeración de % (letra %): sólo avanza con sus comprobantes.',
                zq_usuario_sesion(), btrim(NEW.CODIGO::text), upper(l)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        sucursal := coalesce((to_jsonb(NEW) ->> (l || '_suc_default'))::bigint, 0);
        PERFORM zq_a_juzgar('N', TG_TABLE_NAME, NEW.CODIGO::text,
                            lpad(sucursal::text, 4, '0') || lpad((nuevo - 1)::text, 8, '0') || upper(l));
    END LOOP;
    RETURN NEW;
END $$;

-- A new header written by a held login (not a modification): the key holds no ledger entry nor
-- application stored before this transaction.
CREATE OR REPLACE FUNCTION zq_guarda_clave_nueva() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_id text := upper(btrim(NEW.IDCOMPROBANTE::text));
    tipos text[] := ARRAY[upper(btrim(NEW.TC::text)), zq_tipo_equivalente(NEW.TC::text)];
BEGIN
    IF coalesce(NEW.IDCOMPLEMENTO, 0) <> 0 OR zq_documento_modificado(NEW.TC::text, NEW.IDCOMPROBANTE::text) THEN RETURN NULL; END IF;
    IF EXISTS (SELECT 1 FROM MV_ASIENTOS a
                WHERE upper(btrim(a.TC::text)) = ANY (tipos) AND zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text) = v_id
                  AND NOT zq_hay_marca('L', zq_clave_marca(a.TC::text, v_id)))
       OR EXISTS (SELECT 1 FROM MV_APLICACION m
                   WHERE m.TC = NEW.TC AND coalesce(nullif(zq_numero_de(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text), ''),
                                                    btrim(coalesce(m.IDCOMPROBANTE::text, ''))) = v_id
                     AND NOT zq_juzgado('A', 'mv_aplicacion', '', m.ID::text)) THEN
        RAISE EXCEPTION 'El comprobante % % ya tiene asiento o aplicaciones grabados antes: no se graba con ese número.',
            btrim(NEW.TC::text), btrim(NEW.IDCOMPROBANTE::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION zq_protege_documentos() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    sujeto text := zq_cuando_sujeto();
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['v_mv_cpteinsumos', 'v_mv_cptetareas', 'v_mv_cpte_observ', 'v_mv_stock', 'mv_viajes'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS zq_anota ON %I', t);
        EXECUTE format('DROP TRIGGER IF EXISTS zq_anota_cambio ON %I', t);
        EXECUTE format('CREATE TRIGGER zq_anota AFTER INSERT ON %I REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT WHEN (%s) '
                       'EXECUTE FUNCTION zq_anota_filas()', t, sujeto);
        IF t <> 'mv_viajes' THEN
            EXECUTE format('CREATE TRIGGER zq_anota_cambio AFTER UPDATE ON %I REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas '
                           'FOR EACH STATEMENT WHEN (%s) EXECUTE FUNCTION zq_anota_filas()', t, sujeto);
        END IF;
    END LOOP;
    FOREACH t IN ARRAY ARRAY['mv_asientos', 'mv_cpte_numeros', 'mv_aplicacion', 'mv_asientosccosto'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS zq_anota ON %I', t);
        EXECUTE format('CREATE TRIGGER zq_anota AFTER INSERT ON %I REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT WHEN (%s) '
                       'EXECUTE FUNCTION zq_anota_asientos()', t, sujeto);
    END LOOP;
    FOREACH t IN ARRAY ARRAY['v_ta_cpte', 'ta_comprobantes'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS zq_numeracion ON %I', t);
        EXECUTE format('CREATE TRIGGER zq_numeracion BEFORE UPDATE ON %I FOR EACH ROW WHEN (%s AND '
                       '(OLD.A_ULTIMO_NRO, OLD.B_ULTIMO_NRO, OLD.C_ULTIMO_NRO, OLD.E_ULTIMO_NRO, OLD.M_ULTIMO_NRO, OLD.R_ULTIMO_NRO, OLD.X_ULTIMO_NRO) '
                       'IS DISTINCT FROM (NEW.A_ULTIMO_NRO, NEW.B_ULTIMO_NRO, NEW.C_ULTIMO_NRO, NEW.E_ULTIMO_NRO, NEW.M_ULTIMO_NRO, '
                       'NEW.R_ULTIMO_NRO, NEW.X_ULTIMO_NRO)) EXECUTE FUNCTION zq_guarda_numeracion()', t, sujeto);
    END LOOP;
    DROP TRIGGER IF EXISTS zq_clave_nueva ON V_MV_CPTE;
    EXECUTE format('CREATE TRIGGER zq_clave_nueva AFTER INSERT ON V_MV_CPTE FOR EACH ROW WHEN (%s) EXECUTE FUNCTION zq_guarda_clave_nueva()',
                   sujeto);
    -- The table of keys to judge and its functions are the owner's.
    REVOKE EXECUTE ON FUNCTION zq_a_juzgar(text, text, text, text) FROM PUBLIC;
    REVOKE EXECUTE ON FUNCTION zq_juicio_prepara() FROM PUBLIC;
END $$;
