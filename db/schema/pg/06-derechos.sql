-- The rights the desk checks, checked again where the rows are: a stored document, its lines,
-- stock, ledger entry, applications and task lines change only on the road that writes them (its
-- own save, an approved annulment, the undo of a voucher the tax authority refused, the
-- delete-and-save of a modification), an authorised document keeps its columns, and every audit
-- row is in the session's own user. The statements of a desk login that is no administrator are
-- held to them (zq_cuando_sujeto() in each trigger's WHEN, before any PL/pgSQL runs); the owner,
-- the owner's own functions and the server's administrators are not. Run again, every piece is put
-- back as written here.

-- What this session has done, kept where only these functions reach it: a temporary table of
-- the session, owned by the owner (no desk login may create temporary tables, nor read or
-- write this one). A mark of kind:
--   'G' a new document's header written (its type and key), by this session; 'E' the same
--       document's ledger entry (its ledger code and key); 'L' a new ledger entry posted (its
--       type and key);
--   'D' a stored document's header removed by this transaction, and 'M' its header written
--       again after that: a modification; 'S' the rows of a table a transaction started for a
--       document without header (a component consumption, the save's sections run alone);
--   'A' a supervisor's approval of an annulment taken by this transaction (type and key);
--   'P' what an annulment this transaction was allowed may remove ('DOC', 'ASIENTO' and
--       'ORIGEN' keys);
--   'N' an article created by this transaction; 'R' an article's price change audited in it.
CREATE OR REPLACE FUNCTION zq_clave_marca(a text, b text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT upper(rtrim(coalesce(a, ''))) || '|' || upper(rtrim(coalesce(b, ''))) $$;

-- Whether the session's temporary table `p_tabla` is these functions' own (none else may stand in
-- for it).
CREATE OR REPLACE FUNCTION zq_temporal_propia(p_tabla text) RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM pg_class c JOIN pg_roles r ON r.oid = c.relowner
                    WHERE c.oid = to_regclass('pg_temp.' || p_tabla) AND r.rolname = current_user);
END $$;

-- The session's table of marks when it is these functions' own.
CREATE OR REPLACE FUNCTION zq_marcas_propias() RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ SELECT zq_temporal_propia('zq_marcas') $$;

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

-- An audit row written by a held login carries the session's user, whatever the caller wrote.
CREATE OR REPLACE FUNCTION zq_autor_auditoria() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    NEW.USUARIO := left(zq_usuario_sesion(), 50);
    RETURN NEW;
END $$;

-- ---- Stored documents ----

-- The key a save's lines and stock rows go ahead under while its number is not taken yet: the
-- point of sale, "P" and this session's server process, so that no other session's rows stand
-- under it. (zq_clave_provisional: any such key, of this session or another.)
CREATE OR REPLACE FUNCTION zq_clave_provisional(p_idcomprobante text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$ SELECT substr(coalesce(p_idcomprobante, ''), 5, 8) COLLATE "C" !~ '^[0-9]{8}$' $$;

CREATE OR REPLACE FUNCTION zq_provisional_propia(p_idcomprobante text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT substr(coalesce(p_idcomprobante, ''), 5, 1) COLLATE "C" = 'P'
       AND substr(coalesce(p_idcomprobante, ''), 6, 7) COLLATE "C" = lpad(pg_backend_pid()::text, 7, '0')
$$;

-- The columns a road of the desk changes on a stored document that is not its own (the origins a
-- save closes or reopens, what remains to invoice or prepare, the print and advance marks, the
-- invoice of a task, the review of a stock row, a ledger row's settlement state): free to a held
-- login. Every other column changes only where the document is open to the transaction.
CREATE OR REPLACE FUNCTION zq_columnas_libres(p_tabla text) RETURNS text[]
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE lower(p_tabla)
        WHEN 'v_mv_cpte' THEN ARRAY['finalizada', 'fechafinalizacion', 'impreso', 'anticipo']
        WHEN 'v_mv_cpteinsumos' THEN ARRAY['cantidadafacturar', 'cantidadafacturarud', 'cantidadpreparada', 'cantidadpreparadaud',
                                           'recepcion']
        WHEN 'v_mv_cptetareas' THEN ARRAY['nrofactura']
        WHEN 'v_mv_stock' THEN ARRAY['revisado']
        WHEN 'mv_asientos' THEN ARRAY['estado', 'conciliado']
        ELSE ARRAY[]::text[] END
$$;

-- The columns of `viejo` and `nuevo` that differ, but the free ones.
CREATE OR REPLACE FUNCTION zq_columnas_cambiadas(viejo jsonb, nuevo jsonb, libres text[]) RETURNS text[]
    LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(array_agg(k ORDER BY k), ARRAY[]::text[])
      FROM (SELECT key AS k FROM jsonb_each(nuevo) UNION SELECT key FROM jsonb_each(viejo)) AS c
     WHERE NOT k = ANY (libres) AND (viejo -> k) IS DISTINCT FROM (nuevo -> k)
$$;

-- A document this transaction may change whole: saved new by it (its header written now, no
-- stored one removed before), or opened to it by an annulment zq_anula_comprobante allowed.
CREATE OR REPLACE FUNCTION zq_documento_abierto(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    clave text := zq_clave_marca(p_tc, p_idcomprobante);
BEGIN
    RETURN zq_hay_marca('G', clave) OR zq_hay_marca('P', 'DOC|' || clave);
END $$;

-- A document this transaction writes again in a modification (its stored header removed and
-- written anew): its header and its lines, remarks and task lines are the modification's.
CREATE OR REPLACE FUNCTION zq_documento_modificado(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    clave text := zq_clave_marca(p_tc, p_idcomprobante);
BEGIN
    RETURN zq_hay_marca('D', clave) OR zq_hay_marca('M', clave);
END $$;

-- Whether the session's user may modify a stored document whole, its stock and ledger entry
-- with it (the invoice-modification mode, for the system's advanced users): a supervisor. Any
-- desk user modifies a document that has neither (an order).
CREATE OR REPLACE FUNCTION zq_modifica_todo() RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT zq_rol_en_grupo(session_user::text, 'supervisores') $$;

-- A ledger entry this transaction may change: posted new by it, opened by an annulment, or
-- generated from a document an annulment opened.
CREATE OR REPLACE FUNCTION zq_asiento_abierto(p_tc text, p_numero text, p_tc_origen text, p_cpte_origen text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    clave text := zq_clave_marca(p_tc, p_numero);
BEGIN
    RETURN zq_hay_marca('L', clave) OR zq_hay_marca('P', 'ASIENTO|' || clave)
        OR (btrim(coalesce(p_tc_origen, '')) <> '' AND zq_hay_marca('P', 'ORIGEN|' || zq_clave_marca(p_tc_origen, p_cpte_origen)));
END $$;

-- The number a ledger row or an application row keeps in three columns, joined.
CREATE OR REPLACE FUNCTION zq_numero_de(p_sucursal text, p_numero text, p_letra text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT btrim(coalesce(p_sucursal, '')) || btrim(coalesce(p_numero, '')) || btrim(coalesce(p_letra, ''))
$$;

CREATE OR REPLACE FUNCTION zq_rechaza_documento(p_tc text, p_id text, p_que text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'El usuario % no puede cambiar % del comprobante % %: lo hace su propia grabación, o su anulación autorizada.',
        zq_usuario_sesion(), p_que, btrim(coalesce(p_tc, '')), btrim(coalesce(p_id, ''))
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- A header written, and a ledger entry posted, by a held login. A header written after this
-- transaction removed the stored one is a modification; any other is a new document (the header
-- is unique by type and key), and so is its ledger entry, under the code its type is posted with.
CREATE OR REPLACE FUNCTION zq_marca_grabado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    clave text;
BEGIN
    IF TG_TABLE_NAME = 'mv_asientos' THEN
        PERFORM zq_marca_interna('L', zq_clave_marca(NEW.TC::text, zq_numero_de(NEW.SUCURSAL::text, NEW.NUMERO::text, NEW.LETRA::text)));
    ELSIF coalesce(NEW.IDCOMPLEMENTO, 0) = 0 THEN
        clave := zq_clave_marca(NEW.TC::text, NEW.IDCOMPROBANTE::text);
        IF zq_hay_marca('D', clave) THEN
            PERFORM zq_marca_interna('M', clave);
            PERFORM zq_marca_interna('M', zq_clave_marca(zq_tipo_equivalente(NEW.TC::text), NEW.IDCOMPROBANTE::text));
        ELSE
            -- A new document's key holds no rows but those this transaction wrote for it: no other
            -- session's rows join it.
            IF EXISTS (SELECT 1 FROM unnest(ARRAY['v_mv_cpteinsumos', 'v_mv_cptetareas', 'v_mv_cpte_observ', 'v_mv_stock']) AS t(tabla)
                        WHERE zq_filas_de(t.tabla, NEW.TC::text, NEW.IDCOMPROBANTE::text)
                          AND NOT zq_hay_marca('S', zq_clave_marca(t.tabla || ':' || NEW.TC::text, NEW.IDCOMPROBANTE::text))) THEN
                RAISE EXCEPTION 'El comprobante % % ya tiene filas grabadas por otro puesto: no se graba con ese número.',
                    btrim(NEW.TC::text), btrim(NEW.IDCOMPROBANTE::text)
                    USING ERRCODE = 'insufficient_privilege';
            END IF;
            PERFORM zq_marca_interna('G', clave);
            PERFORM zq_marca_interna('E', zq_clave_marca(zq_tipo_equivalente(NEW.TC::text), NEW.IDCOMPROBANTE::text));
            PERFORM zq_marca_interna('E', clave);
        END IF;
    END IF;
    RETURN NULL;
END $$;

-- A stored header removed by a held login: the mark the modification's new header finds.
CREATE OR REPLACE FUNCTION zq_marca_quitado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF coalesce(OLD.IDCOMPLEMENTO, 0) = 0 THEN PERFORM zq_marca_interna('D', zq_clave_marca(OLD.TC::text, OLD.IDCOMPROBANTE::text)); END IF;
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

-- The annulment of the stored document p_tc p_idcomprobante: the road that takes what its
-- transaction proposed (the statements of the annulment, before this call) and stores it, once the
-- right is checked: an administrator may; so may a transaction that took a supervisor's approval
-- of it, the session whose last save stored it (the fiscal printer's undo, once, before that
-- session's next save), and a transaction that settled the tax authority's request of a voucher
-- without CAE as not authorised (the undo of a refused one; zq_cae_deshace_propio): a request
-- taken again alone opens nothing. Refused, the transaction goes no further.
CREATE OR REPLACE FUNCTION zq_anula_comprobante(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    clave text := zq_clave_marca(p_tc, p_idcomprobante);
    aprobada boolean;
    ultima boolean;
    permitido boolean;
BEGIN
    IF NOT zq_hay_grupos() OR NOT zq_sujeto_a_derechos() THEN RETURN 1; END IF;
    aprobada := zq_hay_marca('A', clave);
    ultima := NOT zq_documento_autorizado(v_tc, v_id) AND zq_ultima_grabacion_propia(v_tc, v_id);
    permitido := aprobada OR ultima OR zq_cae_deshace_propio(v_tc, v_id);
    IF NOT permitido THEN
        RAISE EXCEPTION 'El usuario % no puede anular el comprobante % %: lo anula un administrador, o con la autorización de un supervisor.',
            zq_usuario_sesion(), v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM zq_juzga_anulacion(v_tc, v_id);
    PERFORM zq_aplica_propuesta();
    -- The undo of the last save is good once.
    IF ultima AND NOT aprobada THEN PERFORM zq_olvida_ultima_grabacion(); END IF;
    RETURN 1;
END $$;

-- A header's columns changed by a held login (the trigger's WHEN found one that is not free):
-- on a document open to the transaction; in a modification, all but the annulled mark; the
-- order-approval desk's block, by a supervisor. An authorised document keeps all but the
-- annulled mark and the block, whoever has it open.
CREATE OR REPLACE FUNCTION zq_guarda_cabecera() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    cambios text[] := zq_columnas_cambiadas(to_jsonb(OLD), to_jsonb(NEW), zq_columnas_libres(TG_TABLE_NAME));
    misma boolean := NEW.TC = OLD.TC AND NEW.IDCOMPROBANTE = OLD.IDCOMPROBANTE;
BEGIN
    IF NOT (cambios <@ ARRAY['anulada', 'bloqueada']) AND zq_documento_autorizado(OLD.TC::text, OLD.IDCOMPROBANTE::text) THEN
        RAISE EXCEPTION 'El comprobante % % tiene CAE otorgado: sus importes, su cliente, sus fechas y sus números no se cambian.',
            btrim(OLD.TC::text), btrim(OLD.IDCOMPROBANTE::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF cambios = ARRAY['bloqueada'] AND zq_rol_en_grupo(session_user::text, 'supervisores') THEN RETURN NEW; END IF;
    IF zq_documento_abierto(OLD.TC::text, OLD.IDCOMPROBANTE::text)
       AND (misma OR zq_documento_abierto(NEW.TC::text, NEW.IDCOMPROBANTE::text)) THEN
        RETURN NEW;
    END IF;
    IF misma AND NOT 'anulada' = ANY (cambios) AND zq_documento_modificado(OLD.TC::text, OLD.IDCOMPROBANTE::text) THEN RETURN NEW; END IF;
    -- The block alone, set or released: the approval of an order, which is a supervisor's.
    IF cambios = ARRAY['bloqueada'] THEN
        RAISE EXCEPTION 'El usuario % no puede bloquear ni liberar el comprobante % %: lo hace un supervisor.',
            zq_usuario_sesion(), btrim(OLD.TC::text), btrim(OLD.IDCOMPROBANTE::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM zq_rechaza_documento(OLD.TC::text, OLD.IDCOMPROBANTE::text, 'la cabecera (' || array_to_string(cambios, ', ') || ')');
    RETURN NULL;
END $$;

-- Whether a table holds rows of the document.
CREATE OR REPLACE FUNCTION zq_filas_de(p_tabla text, p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    hay boolean;
BEGIN
    IF lower(p_tabla) NOT IN ('v_mv_cpteinsumos', 'v_mv_cptetareas', 'v_mv_cpte_observ', 'v_mv_stock') THEN RETURN true; END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE TC = $1 AND IDCOMPROBANTE = $2)', lower(p_tabla))
        INTO hay USING p_tc::bpchar, p_idcomprobante::bpchar;
    RETURN hay;
END $$;

-- A row of a table a transaction may change: under the session's own provisional key, of a
-- document open to it, of one it modifies (but stock), or of a document without header whose
-- rows of that table it started.
CREATE OR REPLACE FUNCTION zq_renglon_abierto(p_tabla text, p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN zq_provisional_propia(p_idcomprobante) OR zq_documento_abierto(p_tc, p_idcomprobante)
        OR ((lower(p_tabla) <> 'v_mv_stock' OR zq_modifica_todo()) AND zq_documento_modificado(p_tc, p_idcomprobante))
        OR zq_hay_marca('S', zq_clave_marca(lower(p_tabla) || ':' || p_tc, p_idcomprobante));
END $$;

-- A row of a document's lines, task lines, remarks or stock written by a held login. New rows
-- go to the session's own provisional key (the trigger's WHEN lets those through), to a document
-- open to the transaction, or to the lines of one being modified; a row changes, but for its
-- free columns, on such a document. The load's repair of an order's taxes and amounts, and a
-- quantity an order gives back, are free on its lines. An authorised document's article lines
-- keep all but their free columns.
CREATE OR REPLACE FUNCTION zq_guarda_renglon() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    cambios text[];
    abierto boolean;
BEGIN
    IF TG_OP = 'INSERT' THEN
        IF zq_clave_provisional(NEW.IDCOMPROBANTE::text) THEN
            RAISE EXCEPTION 'La clave % es la provisional de otra sesión: sus filas no se escriben desde aquí.', btrim(NEW.IDCOMPROBANTE::text)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF TG_TABLE_NAME <> 'v_mv_stock' AND zq_documento_autorizado(NEW.TC::text, NEW.IDCOMPROBANTE::text) THEN
            RAISE EXCEPTION 'El comprobante % % tiene CAE otorgado: sus líneas no se cambian.', btrim(NEW.TC::text), btrim(NEW.IDCOMPROBANTE::text)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF zq_documento_abierto(NEW.TC::text, NEW.IDCOMPROBANTE::text)
           OR ((TG_TABLE_NAME <> 'v_mv_stock' OR zq_modifica_todo()) AND zq_documento_modificado(NEW.TC::text, NEW.IDCOMPROBANTE::text))
           OR zq_hay_marca('S', zq_clave_marca(TG_TABLE_NAME || ':' || NEW.TC::text, NEW.IDCOMPROBANTE::text)) THEN
            RETURN NEW;
        END IF;
        -- A document without header (its header may follow in the transaction): rows a table
        -- starts for it here, none written before.
        IF NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = NEW.TC AND c.IDCOMPROBANTE = NEW.IDCOMPROBANTE) AND NOT zq_filas_de(TG_TABLE_NAME, NEW.TC::text, NEW.IDCOMPROBANTE::text) THEN
            PERFORM zq_marca_interna('S', zq_clave_marca(TG_TABLE_NAME || ':' || NEW.TC::text, NEW.IDCOMPROBANTE::text));
            RETURN NEW;
        END IF;
        PERFORM zq_rechaza_documento(NEW.TC::text, NEW.IDCOMPROBANTE::text, 'las filas de ' || lower(TG_TABLE_NAME));
    END IF;
    cambios := zq_columnas_cambiadas(to_jsonb(OLD), to_jsonb(NEW), zq_columnas_libres(TG_TABLE_NAME));
    IF TG_TABLE_NAME = 'v_mv_cpteinsumos' AND btrim(OLD.TC::text) = 'NP' AND NEW.TC = OLD.TC AND NEW.IDCOMPROBANTE = OLD.IDCOMPROBANTE
       AND cambios <@ ARRAY['cantidad', 'impuestos', 'importe', 'total'] THEN
        RETURN NEW;
    END IF;
    IF TG_TABLE_NAME <> 'v_mv_stock' AND NOT zq_provisional_propia(OLD.IDCOMPROBANTE::text)
       AND zq_documento_autorizado(OLD.TC::text, OLD.IDCOMPROBANTE::text) THEN
        RAISE EXCEPTION 'El comprobante % % tiene CAE otorgado: sus líneas no se cambian.', btrim(OLD.TC::text), btrim(OLD.IDCOMPROBANTE::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    abierto := zq_renglon_abierto(TG_TABLE_NAME, OLD.TC::text, OLD.IDCOMPROBANTE::text)
           AND zq_renglon_abierto(TG_TABLE_NAME, NEW.TC::text, NEW.IDCOMPROBANTE::text);
    IF abierto THEN RETURN NEW; END IF;
    PERFORM zq_rechaza_documento(OLD.TC::text, OLD.IDCOMPROBANTE::text, 'las filas de ' || lower(TG_TABLE_NAME) || ' ('
                                 || array_to_string(cambios, ', ') || ')');
    RETURN NULL;
END $$;

-- A ledger row written by a held login: a new entry, or a row of an entry open to the
-- transaction (posted by it, opened by an annulment); the CAE the tax authority gave, copied to
-- the document's entry from its authorisation row. Free columns aside, a stored entry changes
-- only where it is open.
CREATE OR REPLACE FUNCTION zq_guarda_asiento() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    numero text;
    cambios text[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        numero := zq_numero_de(NEW.SUCURSAL::text, NEW.NUMERO::text, NEW.LETRA::text);
        IF NOT EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE a.TC = NEW.TC AND a.SUCURSAL = NEW.SUCURSAL AND a.NUMERO = NEW.NUMERO
                                                     AND a.LETRA = NEW.LETRA)
           OR zq_asiento_abierto(NEW.TC::text, numero, NEW.TC_ORIGEN::text, NEW.CPTE_ORIGEN::text) THEN
            RETURN NEW;
        END IF;
        PERFORM zq_rechaza_documento(NEW.TC::text, numero, 'el asiento');
    END IF;
    numero := zq_numero_de(OLD.SUCURSAL::text, OLD.NUMERO::text, OLD.LETRA::text);
    cambios := zq_columnas_cambiadas(to_jsonb(OLD), to_jsonb(NEW), zq_columnas_libres(TG_TABLE_NAME));
    IF cambios <@ ARRAY['nrocai', 'fhvtocai'] AND EXISTS (
           SELECT 1 FROM V_MV_CPTE_ELECTRONICOS e WHERE e.TC = OLD.TC AND e.IDCOMPROBANTE = numero::bpchar
                                                    AND btrim(e.CAE::text) = btrim(coalesce(NEW.NROCAI::text, ''))) THEN
        RETURN NEW;
    END IF;
    IF zq_asiento_abierto(OLD.TC::text, numero, OLD.TC_ORIGEN::text, OLD.CPTE_ORIGEN::text)
       AND ((NEW.TC, NEW.SUCURSAL, NEW.NUMERO, NEW.LETRA) IS NOT DISTINCT FROM (OLD.TC, OLD.SUCURSAL, OLD.NUMERO, OLD.LETRA)
            OR zq_asiento_abierto(NEW.TC::text, zq_numero_de(NEW.SUCURSAL::text, NEW.NUMERO::text, NEW.LETRA::text), NULL, NULL)) THEN
        RETURN NEW;
    END IF;
    PERFORM zq_rechaza_documento(OLD.TC::text, numero, 'el asiento (' || array_to_string(cambios, ', ') || ')');
    RETURN NULL;
END $$;

-- A document a credit or debit note this session saved applies (the note's own application, or
-- the document its header names): a credit note for the whole of it frees what it applied, and a
-- debit note settles the pending supplier credit note it reconciles.
CREATE OR REPLACE FUNCTION zq_acreditado_por_sesion(p_tc text, p_numero text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM MV_APLICACION n
                    WHERE n.TCO_ORIGEN = p_tc::bpchar
                      AND zq_numero_de(n.SUCURSAL_ORIGEN::text, n.NUMERO_ORIGEN::text, n.LETRA_ORIGEN::text) = p_numero
                      AND upper(btrim(n.TC::text)) IN ('NC', 'NCFP', 'ND')
                      AND zq_hay_marca('G', zq_clave_marca(n.TC::text, zq_numero_de(n.SUCURSAL::text, n.NUMERO::text, n.LETRA::text)), false))
        OR EXISTS (SELECT 1 FROM V_MV_CPTE c
                    WHERE upper(btrim(c.TC::text)) IN ('NC', 'NCFP', 'ND')
                      AND (btrim(coalesce(c.TCORIGEN::text, '')) = '' OR c.TCORIGEN = p_tc::bpchar)
                      AND zq_numero_de(c.AP_SUCURSAL::text, c.AP_NUMERO::text, c.AP_LETRA::text) = p_numero
                      AND zq_hay_marca('G', zq_clave_marca(c.TC::text, c.IDCOMPROBANTE::text), false));
END $$;

-- An application written or removed by a held login: one of its two documents is open to the
-- transaction (saved by it, opened by an annulment, or its new ledger entry); removed, also one a
-- credit note this session saved frees, and a pending supplier credit note's own application to
-- its reconciliation when an annulment opened the debit note that reconciled it.
CREATE OR REPLACE FUNCTION zq_guarda_aplicacion() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    f record;
    aplica text;
    origen text;
BEGIN
    IF TG_OP = 'DELETE' THEN f := OLD; ELSE f := NEW; END IF;
    aplica := coalesce(nullif(zq_numero_de(f.SUCURSAL::text, f.NUMERO::text, f.LETRA::text), ''), btrim(coalesce(f.IDCOMPROBANTE::text, '')));
    origen := coalesce(nullif(zq_numero_de(f.SUCURSAL_ORIGEN::text, f.NUMERO_ORIGEN::text, f.LETRA_ORIGEN::text), ''),
                       btrim(coalesce(f.IDCOMPROBANTE_ORIGEN::text, '')));
    IF zq_documento_abierto(f.TC::text, aplica) OR zq_asiento_abierto(f.TC::text, aplica, NULL, NULL)
       OR zq_asiento_abierto(zq_tipo_equivalente(f.TC::text), aplica, NULL, NULL)
       OR (btrim(coalesce(f.TCO_ORIGEN::text, '')) <> ''
           AND (zq_documento_abierto(f.TCO_ORIGEN::text, origen) OR zq_asiento_abierto(f.TCO_ORIGEN::text, origen, NULL, NULL)
                OR zq_asiento_abierto(zq_tipo_equivalente(f.TCO_ORIGEN::text), origen, NULL, NULL)))
       OR (TG_OP = 'DELETE' AND zq_acreditado_por_sesion(f.TC::text, aplica))
       OR (TG_OP = 'DELETE' AND upper(btrim(f.TC::text)) = 'NCPE' AND upper(btrim(coalesce(f.TCO_ORIGEN::text, ''))) = 'NCPE'
           AND zq_hay_marca('P', 'ORIGEN|' || zq_clave_marca('NCPE', aplica))) THEN
        IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
        RETURN NEW;
    END IF;
    PERFORM zq_rechaza_documento(f.TC::text, aplica, 'las aplicaciones');
    RETURN NULL;
END $$;

-- A cost-centre row of a ledger entry, written or removed by a held login: of an entry that has
-- no rows yet (the save writes these first) or of one open to the transaction.
CREATE OR REPLACE FUNCTION zq_guarda_centro_costo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    f record;
BEGIN
    IF TG_OP = 'DELETE' THEN f := OLD; ELSE f := NEW; END IF;
    IF NOT EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE a.MES_OPERATIVO = f.MES_OPERATIVO AND a.PERIODO = f.PERIODO
                                                 AND coalesce(a.TIPO_REG, '') = coalesce(f.TIPO_REG, '')
                                                 AND a."numero asiento" = f."numero asiento")
       OR EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE a.MES_OPERATIVO = f.MES_OPERATIVO AND a.PERIODO = f.PERIODO
                                                AND coalesce(a.TIPO_REG, '') = coalesce(f.TIPO_REG, '')
                                                AND a."numero asiento" = f."numero asiento"
                                                AND zq_asiento_abierto(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text),
                                                                       a.TC_ORIGEN::text, a.CPTE_ORIGEN::text)) THEN
        IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
        RETURN NEW;
    END IF;
    RAISE EXCEPTION 'El usuario % no puede cambiar los centros de costo del asiento % de %/%: lo hace la grabación de su comprobante, o su anulación autorizada.',
        zq_usuario_sesion(), f."numero asiento", f.MES_OPERATIVO, f.PERIODO
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- Checked when the transaction commits: a document's row that a held login removed (or moved
-- to another key) went with an annulment this transaction was allowed, or, for its header,
-- lines, remarks and task lines, with a modification (the document written again under the same
-- key in this transaction, never annulled, without a ledger entry or a CAE); a ledger row, also
-- when this transaction posted again the entry of a document this session saved.
CREATE OR REPLACE FUNCTION zq_verifica_borrado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(OLD.TC::text, '')));
    v_id text;
    clave text;
BEGIN
    IF TG_TABLE_NAME = 'mv_asientos' THEN
        v_id := upper(zq_numero_de(OLD.SUCURSAL::text, OLD.NUMERO::text, OLD.LETRA::text));
        clave := zq_clave_marca(v_tc, v_id);
        IF zq_hay_marca('P', 'ASIENTO|' || clave)
           OR (btrim(coalesce(OLD.TC_ORIGEN::text, '')) <> '' AND zq_hay_marca('P', 'ORIGEN|' || zq_clave_marca(OLD.TC_ORIGEN::text, OLD.CPTE_ORIGEN::text)))
           OR (zq_hay_marca('L', clave) AND (zq_hay_marca('E', clave, false) OR (zq_hay_marca('M', clave) AND zq_modifica_todo()))
               AND EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE a.TC = OLD.TC AND a.SUCURSAL = OLD.SUCURSAL AND a.NUMERO = OLD.NUMERO
                                                        AND a.LETRA = OLD.LETRA)) THEN
            RETURN NULL;
        END IF;
        RAISE EXCEPTION 'El usuario % no puede borrar el asiento del comprobante % %: sólo la anulación del comprobante lo quita.',
            zq_usuario_sesion(), v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_id := upper(btrim(coalesce(OLD.IDCOMPROBANTE::text, '')));
    clave := zq_clave_marca(v_tc, v_id);
    IF zq_documento_autorizado(v_tc, v_id) THEN
        RAISE EXCEPTION 'El comprobante % % tiene CAE otorgado: sólo un administrador lo borra o lo cambia.', v_tc, v_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF zq_hay_marca('P', 'DOC|' || clave) THEN RETURN NULL; END IF;
    -- A modification: any desk user's of a document without stock or ledger entry, a supervisor's
    -- of any other.
    IF zq_hay_marca('M', clave)
       AND EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = OLD.TC AND c.IDCOMPROBANTE = OLD.IDCOMPROBANTE)
       AND NOT (TG_TABLE_NAME = 'v_mv_cpte' AND coalesce((to_jsonb(OLD) ->> 'anulada')::integer, 0) <> 0)
       AND (zq_modifica_todo()
            OR (TG_TABLE_NAME <> 'v_mv_stock'
                AND NOT EXISTS (SELECT 1 FROM MV_ASIENTOS a
                                 WHERE a.TC IN (OLD.TC, zq_tipo_equivalente(v_tc)::bpchar) AND btrim(a.SUCURSAL::text) = substr(v_id, 1, 4)
                                   AND btrim(a.NUMERO::text) = substr(v_id, 5, 8) AND btrim(a.LETRA::text) = substr(v_id, 13, 1)))) THEN
        RETURN NULL;
    END IF;
    RAISE EXCEPTION 'El usuario % no puede borrar el comprobante % %: lo anula un administrador, o con la autorización de un supervisor.',
        zq_usuario_sesion(), v_tc, v_id
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- The save's lines and stock rows, written ahead under the session's provisional key, moved to
-- the document's key once its number is taken. A held login's rows are its transaction's proposal,
-- moved there at once (its save's road judges them with the document); any other login's are
-- the table's, moved by the owner. The rows moved.
CREATE OR REPLACE FUNCTION zq_renombra_provisionales(p_tabla text, p_tc text, p_idcomprobante text, p_provisional text)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    tabla text := lower(btrim(coalesce(p_tabla, '')));
    n integer;
BEGIN
    IF tabla NOT IN ('v_mv_cpteinsumos', 'v_mv_stock') THEN
        RAISE EXCEPTION 'La tabla "%" no tiene filas provisionales.', p_tabla USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF zq_hay_grupos() AND zq_sujeto_a_derechos() THEN
        IF NOT (zq_provisional_propia(p_provisional) AND NOT zq_clave_provisional(p_idcomprobante)) THEN
            PERFORM zq_rechaza_documento(p_tc, p_idcomprobante, 'las filas de ' || tabla);
        END IF;
        EXECUTE format('UPDATE zq_borrador.%I SET IDCOMPROBANTE = $1 WHERE zq_real IS NULL AND TC = $2 AND IDCOMPROBANTE = $3', tabla)
            USING p_idcomprobante::bpchar, p_tc::bpchar, p_provisional::bpchar;
    ELSE
        EXECUTE format('UPDATE %I SET IDCOMPROBANTE = $1 WHERE TC = $2 AND IDCOMPROBANTE = $3', tabla)
            USING p_idcomprobante::bpchar, p_tc::bpchar, p_provisional::bpchar;
    END IF;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- The guards of this file, put in place by zq_protege_tablas().
CREATE OR REPLACE FUNCTION zq_protege_derechos() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    sujeto text := zq_cuando_sujeto();
    t text;
    grupo text;
    funcion text;
    cambio text;
    propia_nueva text := 'NOT zq_provisional_propia(NEW.IDCOMPROBANTE::text)';
    propia_vieja text := 'NOT zq_provisional_propia(OLD.IDCOMPROBANTE::text)';
BEGIN
    -- Earlier forms of these guards.
    DROP TRIGGER IF EXISTS zq_cerrado ON V_MV_CPTE;
    DROP TRIGGER IF EXISTS zq_cerrado ON V_MV_CPTEINSUMOS;
    DROP TRIGGER IF EXISTS zq_guarda_autorizado ON V_MV_CPTE;
    DROP TRIGGER IF EXISTS zq_guarda_autorizado ON V_MV_CPTEINSUMOS;
    DROP TRIGGER IF EXISTS zq_guarda_autorizado ON V_MV_CPTE_ELECTRONICOS;
    DROP FUNCTION IF EXISTS zq_guarda_autorizado();
    DROP FUNCTION IF EXISTS zq_guarda_cerrado();

    -- Audit rows: the session's user (before the closed-row guard reads it).
    DROP TRIGGER IF EXISTS zq_autor ON V_MV_CPTEACCIONES;
    EXECUTE format('CREATE TRIGGER zq_autor BEFORE INSERT OR UPDATE ON V_MV_CPTEACCIONES FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_autor_auditoria()', sujeto);

    -- A header: what this session wrote or removed, its columns, and its removal at commit.
    DROP TRIGGER IF EXISTS zq_grabado ON V_MV_CPTE;
    EXECUTE format('CREATE TRIGGER zq_grabado AFTER INSERT ON V_MV_CPTE FOR EACH ROW WHEN (%s) EXECUTE FUNCTION zq_marca_grabado()', sujeto);
    DROP TRIGGER IF EXISTS zq_quitado ON V_MV_CPTE;
    EXECUTE format('CREATE TRIGGER zq_quitado AFTER DELETE ON V_MV_CPTE FOR EACH ROW WHEN (%s) EXECUTE FUNCTION zq_marca_quitado()', sujeto);
    DROP TRIGGER IF EXISTS zq_documento ON V_MV_CPTE;
    EXECUTE format('CREATE TRIGGER zq_documento BEFORE UPDATE ON V_MV_CPTE FOR EACH ROW WHEN (%s AND (to_jsonb(OLD) - %L::text[]) '
                   'IS DISTINCT FROM (to_jsonb(NEW) - %L::text[])) EXECUTE FUNCTION zq_guarda_cabecera()',
                   sujeto, zq_columnas_libres('v_mv_cpte'), zq_columnas_libres('v_mv_cpte'));
    DROP TRIGGER IF EXISTS zq_borrado ON V_MV_CPTE;
    EXECUTE format('CREATE CONSTRAINT TRIGGER zq_borrado AFTER DELETE ON V_MV_CPTE DEFERRABLE INITIALLY DEFERRED FOR EACH ROW '
                   'WHEN (%s) EXECUTE FUNCTION zq_verifica_borrado()', sujeto);
    DROP TRIGGER IF EXISTS zq_clave_cambiada ON V_MV_CPTE;
    EXECUTE format('CREATE CONSTRAINT TRIGGER zq_clave_cambiada AFTER UPDATE OF TC, IDCOMPROBANTE ON V_MV_CPTE DEFERRABLE INITIALLY DEFERRED '
                   'FOR EACH ROW WHEN (%s AND (OLD.TC IS DISTINCT FROM NEW.TC OR OLD.IDCOMPROBANTE IS DISTINCT FROM NEW.IDCOMPROBANTE)) '
                   'EXECUTE FUNCTION zq_verifica_borrado()', sujeto);

    -- A document's lines, task lines, remarks and stock rows; those under the session's own
    -- provisional key are nobody else's and pass.
    FOREACH t IN ARRAY ARRAY['v_mv_cpteinsumos', 'v_mv_cptetareas', 'v_mv_cpte_observ', 'v_mv_stock'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS zq_documento ON %I', t);
        EXECUTE format('CREATE TRIGGER zq_documento BEFORE INSERT ON %I FOR EACH ROW WHEN (%s AND %s) '
                       'EXECUTE FUNCTION zq_guarda_renglon()', t, sujeto, propia_nueva);
        EXECUTE format('DROP TRIGGER IF EXISTS zq_documento_cambio ON %I', t);
        IF t <> 'v_mv_cpte_observ' THEN
            cambio := format('(to_jsonb(OLD) - %L::text[]) IS DISTINCT FROM (to_jsonb(NEW) - %L::text[])',
                             zq_columnas_libres(t), zq_columnas_libres(t));
            EXECUTE format('CREATE TRIGGER zq_documento_cambio BEFORE UPDATE ON %I FOR EACH ROW WHEN (%s AND (%s OR %s) AND %s) '
                           'EXECUTE FUNCTION zq_guarda_renglon()', t, sujeto, propia_vieja, propia_nueva, cambio);
        END IF;
        EXECUTE format('DROP TRIGGER IF EXISTS zq_borrado ON %I', t);
        EXECUTE format('CREATE CONSTRAINT TRIGGER zq_borrado AFTER DELETE ON %I DEFERRABLE INITIALLY DEFERRED FOR EACH ROW '
                       'WHEN (%s AND %s) EXECUTE FUNCTION zq_verifica_borrado()', t, sujeto, propia_vieja);
        EXECUTE format('DROP TRIGGER IF EXISTS zq_clave_cambiada ON %I', t);
        EXECUTE format('CREATE CONSTRAINT TRIGGER zq_clave_cambiada AFTER UPDATE OF TC, IDCOMPROBANTE ON %I DEFERRABLE INITIALLY DEFERRED '
                       'FOR EACH ROW WHEN (%s AND %s AND (OLD.TC IS DISTINCT FROM NEW.TC OR OLD.IDCOMPROBANTE IS DISTINCT FROM NEW.IDCOMPROBANTE)) '
                       'EXECUTE FUNCTION zq_verifica_borrado()', t, sujeto, propia_vieja);
    END LOOP;

    -- Ledger rows, their cost centres and the applications.
    DROP TRIGGER IF EXISTS zq_asiento ON MV_ASIENTOS;
    EXECUTE format('CREATE TRIGGER zq_asiento BEFORE INSERT ON MV_ASIENTOS FOR EACH ROW WHEN (%s) EXECUTE FUNCTION zq_guarda_asiento()', sujeto);
    DROP TRIGGER IF EXISTS zq_grabado ON MV_ASIENTOS;
    EXECUTE format('CREATE TRIGGER zq_grabado AFTER INSERT ON MV_ASIENTOS FOR EACH ROW WHEN (%s) EXECUTE FUNCTION zq_marca_grabado()', sujeto);
    DROP TRIGGER IF EXISTS zq_asiento_cambio ON MV_ASIENTOS;
    EXECUTE format('CREATE TRIGGER zq_asiento_cambio BEFORE UPDATE ON MV_ASIENTOS FOR EACH ROW WHEN (%s AND (to_jsonb(OLD) - %L::text[]) '
                   'IS DISTINCT FROM (to_jsonb(NEW) - %L::text[])) EXECUTE FUNCTION zq_guarda_asiento()',
                   sujeto, zq_columnas_libres('mv_asientos'), zq_columnas_libres('mv_asientos'));
    DROP TRIGGER IF EXISTS zq_borrado ON MV_ASIENTOS;
    EXECUTE format('CREATE CONSTRAINT TRIGGER zq_borrado AFTER DELETE ON MV_ASIENTOS DEFERRABLE INITIALLY DEFERRED FOR EACH ROW '
                   'WHEN (%s) EXECUTE FUNCTION zq_verifica_borrado()', sujeto);
    DROP TRIGGER IF EXISTS zq_clave_cambiada ON MV_ASIENTOS;
    EXECUTE format('CREATE CONSTRAINT TRIGGER zq_clave_cambiada AFTER UPDATE OF TC, SUCURSAL, NUMERO, LETRA ON MV_ASIENTOS DEFERRABLE '
                   'INITIALLY DEFERRED FOR EACH ROW WHEN (%s AND ((OLD.TC, OLD.SUCURSAL, OLD.NUMERO, OLD.LETRA) IS DISTINCT FROM '
                   '(NEW.TC, NEW.SUCURSAL, NEW.NUMERO, NEW.LETRA))) EXECUTE FUNCTION zq_verifica_borrado()', sujeto);
    DROP TRIGGER IF EXISTS zq_centro_costo ON MV_ASIENTOSCCOSTO;
    EXECUTE format('CREATE TRIGGER zq_centro_costo BEFORE INSERT OR DELETE ON MV_ASIENTOSCCOSTO FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_centro_costo()', sujeto);
    DROP TRIGGER IF EXISTS zq_aplicacion ON MV_APLICACION;
    EXECUTE format('CREATE TRIGGER zq_aplicacion BEFORE INSERT OR DELETE ON MV_APLICACION FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_aplicacion()', sujeto);

    -- The approvals the saves take.
    DROP TRIGGER IF EXISTS zq_anulacion_autorizada ON MA_CLAVEPIN;
    CREATE TRIGGER zq_anulacion_autorizada AFTER UPDATE OF CONSUMIDA ON MA_CLAVEPIN FOR EACH ROW
        WHEN (NEW.CONSUMIDA = 1 AND coalesce(OLD.CONSUMIDA, 0) = 0 AND NEW.AUTORIZADO = 1 AND btrim(NEW.MOTIVO::text) = '04')
        EXECUTE FUNCTION zq_marca_consumo();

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
