-- A held login's writes to a document's tables, kept as a proposal of its own transaction. The
-- clerks' and supervisors' groups hold no right to write those tables: their desks write into
-- the views of the schema zq_propuesta, which have the tables' names and columns, and whose
-- triggers keep every row added, changed or removed in the owner's schema zq_borrador, where no
-- group reaches. A view shows the stored rows with the transaction's own proposal over them, so
-- the desk's statements read and write as they would on the tables themselves. Nothing of it
-- counts for anyone else: no other view, stock, balance or number reads the proposal, other
-- sessions never see it (it is never committed), and a transaction that ends with a proposal
-- nobody wrote is refused at its commit. Only the road's own function (the save, an annulment, a
-- modification...) writes a proposal into the tables, after checking it whole against what is
-- stored (07- and later files: zq_graba_comprobante and the others); zq_aplica_propuesta() is
-- theirs alone. Run again, every piece is put back as written here, the views and their tables
-- made anew only where a table's columns changed.

CREATE SCHEMA IF NOT EXISTS zq_borrador;
CREATE SCHEMA IF NOT EXISTS zq_propuesta;
REVOKE ALL ON SCHEMA zq_borrador FROM PUBLIC;
REVOKE ALL ON SCHEMA zq_propuesta FROM PUBLIC;

-- The tables of a document, and how a stored row another desk changed between this statement's
-- read and its hold on it takes this statement's change: the columns that add (a balance several
-- desks move at once, moved by this statement's own amount) and those that only rise (a
-- numbering row: the larger number stays, as the statement's own condition keeps it). A row of
-- any other table changed meanwhile is not overwritten: the statement fails, to be tried again.
CREATE OR REPLACE FUNCTION zq_tablas_propuesta() RETURNS TABLE (tabla text, sumadas text[], crecientes text[])
    LANGUAGE sql IMMUTABLE AS $$
    SELECT t.tabla, coalesce(t.sumadas, ARRAY[]::text[]), coalesce(t.crecientes, ARRAY[]::text[])
      FROM (VALUES ('v_mv_cpte', NULL::text[], NULL::text[]), ('v_mv_cpteinsumos', NULL, NULL), ('v_mv_cptetareas', NULL, NULL),
                   ('v_mv_cpte_observ', NULL, NULL), ('v_mv_stock', NULL, NULL), ('mv_asientos', NULL, NULL),
                   ('mv_asientosccosto', NULL, NULL), ('mv_aplicacion', NULL, NULL), ('v_mv_bonos', NULL, NULL),
                   ('v_mv_bonos_detalle', NULL, NULL), ('v_mv_mutuales', NULL, NULL), ('ma_cuentas_saldos', ARRAY['saldo'], NULL),
                   ('mv_viajes', NULL, NULL),
                   ('v_ta_cpte', NULL, ARRAY['a_ultimo_nro', 'b_ultimo_nro', 'c_ultimo_nro', 'e_ultimo_nro', 'm_ultimo_nro', 'r_ultimo_nro', 'x_ultimo_nro']),
                   ('ta_comprobantes', NULL, ARRAY['a_ultimo_nro', 'b_ultimo_nro', 'c_ultimo_nro', 'e_ultimo_nro', 'm_ultimo_nro', 'r_ultimo_nro', 'x_ultimo_nro']),
                   ('mv_cpte_numeros', NULL, NULL), ('mv_asientos_numeros', NULL, NULL), ('v_mv_ctrol_cpte', NULL, NULL),
                   ('c_mv_cpte', NULL, NULL), ('ma_cuentas_autocptes', NULL, NULL), ('ma_cuentas_autocptesdet', NULL, NULL),
                   ('v_mv_reservas', NULL, NULL)) AS t(tabla, sumadas, crecientes)
$$;

-- A transaction that proposed something: one row, while a proposal of it waits for its road.
CREATE UNLOGGED TABLE IF NOT EXISTS zq_borrador.abiertas (XACT xid8 PRIMARY KEY);
-- Each proposal stored is one write of its own, numbered while it is written: the records of
-- what a save wrote (07-anulacion.sql) keep two saves of one transaction apart by it. A login
-- that writes the tables itself has one for its transaction (zq_escritura_en_curso).
CREATE SEQUENCE IF NOT EXISTS zq_borrador.escrituras;
CREATE UNLOGGED TABLE IF NOT EXISTS zq_borrador.escritura_en_curso (XACT xid8 PRIMARY KEY, ESCRITURA bigint NOT NULL);

CREATE OR REPLACE FUNCTION zq_borrador.sin_grabar() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM zq_borrador.abiertas a WHERE a.XACT = NEW.XACT) THEN
        RAISE EXCEPTION 'El usuario % escribió filas de comprobantes que ninguna grabación, anulación ni modificación del servidor tomó: no se guarda nada.',
            zq_usuario_sesion()
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS zq_sin_grabar ON zq_borrador.abiertas;
CREATE CONSTRAINT TRIGGER zq_sin_grabar AFTER INSERT ON zq_borrador.abiertas DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION zq_borrador.sin_grabar();

CREATE OR REPLACE FUNCTION zq_borrador.abre() RETURNS void
    LANGUAGE sql SET search_path = pg_catalog, public, pg_temp AS $$
    INSERT INTO zq_borrador.abiertas (XACT) VALUES (pg_current_xact_id()) ON CONFLICT DO NOTHING
$$;

-- The key a table's stored rows are found by: its identity column, else its primary key.
CREATE OR REPLACE FUNCTION zq_clave_tabla(p_tabla text) RETURNS text[]
    LANGUAGE sql STABLE AS $$
    SELECT coalesce(
        (SELECT ARRAY[a.attname::text] FROM pg_attribute a
          WHERE a.attrelid = ('public.' || quote_ident(p_tabla))::regclass AND a.attidentity <> '' AND NOT a.attisdropped),
        (SELECT array_agg(a.attname::text ORDER BY k.n)
           FROM pg_constraint c CROSS JOIN LATERAL unnest(c.conkey) WITH ORDINALITY AS k(attnum, n)
           JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.attnum
          WHERE c.conrelid = ('public.' || quote_ident(p_tabla))::regclass AND c.contype = 'p'))
$$;

-- The view, its table of proposed rows and its trigger for one document table, made anew when the
-- table's columns changed since they were made (the view's comment keeps what they were made from).
CREATE OR REPLACE FUNCTION zq_prepara_propuesta_de(p_tabla text, p_sumadas text[], p_crecientes text[]) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    t text := quote_ident(p_tabla);
    rel regclass := to_regclass('public.' || quote_ident(p_tabla));
    columnas text[];
    clave text[];
    firma text;
    lista text;
    nuevos text;
    viejos_s text;
    viejos text;
    viejos_r text;
    reales text;
    iguales text;
    clave_s text;
    clave_r text;
    identidad text;
    secuencia text;
    mezcla text := '';
    -- No number that is no amount: NaN passes every comparison a check makes (it is above any
    -- number), and an infinity in a float column likewise.
    finitos text := '';
    c text;
BEGIN
    IF rel IS NULL THEN RETURN; END IF;
    SELECT array_agg(a.attname::text ORDER BY a.attnum) INTO columnas
      FROM pg_attribute a WHERE a.attrelid = rel AND a.attnum > 0 AND NOT a.attisdropped;
    clave := zq_clave_tabla(p_tabla);
    IF clave IS NULL THEN
        RAISE EXCEPTION 'La tabla % no tiene clave por la que hallar sus filas.', p_tabla;
    END IF;
    firma := 'zq:' || md5(array_to_string(columnas, ',') || '|' || array_to_string(clave, ',') || '|' || array_to_string(p_sumadas, ',') || '|' || array_to_string(p_crecientes, ',')
                          || '|' || (SELECT string_agg(a.attname || ':' || format_type(a.atttypid, a.atttypmod) || ':' || coalesce(pg_get_expr(d.adbin, d.adrelid), ''), ',' ORDER BY a.attnum)
                                       FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
                                      WHERE a.attrelid = rel AND a.attnum > 0 AND NOT a.attisdropped)
                          || '|8');
    IF obj_description(to_regclass('zq_propuesta.' || t), 'pg_class') IS NOT DISTINCT FROM firma THEN RETURN; END IF;

    lista := (SELECT string_agg(quote_ident(x), ', ') FROM unnest(columnas) x);
    nuevos := (SELECT string_agg('NEW.' || quote_ident(x), ', ') FROM unnest(columnas) x);
    viejos_s := (SELECT string_agg('s.' || quote_ident(x), ', ') FROM unnest(columnas) x);
    viejos := (SELECT string_agg('OLD.' || quote_ident(x), ', ') FROM unnest(columnas) x);
    reales := (SELECT string_agg('r.' || quote_ident(x), ', ') FROM unnest(columnas) x);
    iguales := '(' || reales || ') IS NOT DISTINCT FROM (' || (SELECT string_agg('OLD.' || quote_ident(x), ', ') FROM unnest(columnas) x) || ')';
    clave_s := (SELECT string_agg('s.' || quote_ident(x) || ' = OLD.' || quote_ident(x), ' AND ') FROM unnest(clave) x);
    clave_r := (SELECT string_agg('r.' || quote_ident(x) || ' = OLD.' || quote_ident(x), ' AND ') FROM unnest(clave) x);
    SELECT a.attname INTO identidad FROM pg_attribute a WHERE a.attrelid = rel AND a.attidentity <> '' AND NOT a.attisdropped;
    IF identidad IS NOT NULL THEN secuencia := pg_get_serial_sequence('public.' || t, identidad); END IF;
    SELECT coalesce(string_agg(format('IF NEW.%1$I::text IN (''NaN'', ''Infinity'', ''-Infinity'') THEN '
                                      'RAISE EXCEPTION ''El usuario %% escribió %% en la columna %2$s de %3$s: no es un número que se guarde.'', '
                                      'zq_usuario_sesion(), NEW.%1$I USING ERRCODE = ''insufficient_privilege''; END IF; ',
                                      a.attname, upper(a.attname), upper(p_tabla)), '' ORDER BY a.attnum), '')
      INTO finitos
      FROM pg_attribute a
     WHERE a.attrelid = rel AND a.attnum > 0 AND NOT a.attisdropped AND a.atttypid IN ('numeric'::regtype, 'float4'::regtype, 'float8'::regtype);
    -- A stored row another desk changed meanwhile, for a table that takes it: what the statement
    -- changed, over the row as it stands now.
    IF cardinality(p_sumadas) + cardinality(p_crecientes) > 0 THEN
        FOREACH c IN ARRAY columnas LOOP
            IF c = ANY (p_sumadas) THEN
                mezcla := mezcla || format('NEW.%1$I := fila.%1$I + (NEW.%1$I - OLD.%1$I); ', c);
            ELSIF c = ANY (p_crecientes) THEN
                mezcla := mezcla || format('IF NEW.%1$I IS DISTINCT FROM OLD.%1$I THEN NEW.%1$I := greatest(fila.%1$I, NEW.%1$I); '
                                           'ELSE NEW.%1$I := fila.%1$I; END IF; ', c);
            ELSE
                mezcla := mezcla || format('IF NEW.%1$I IS NOT DISTINCT FROM OLD.%1$I THEN NEW.%1$I := fila.%1$I; END IF; ', c);
            END IF;
        END LOOP;
        mezcla := mezcla || format('IF (%s) IS NOT DISTINCT FROM (%s) THEN RETURN NULL; END IF;',
                                   (SELECT string_agg('NEW.' || quote_ident(x), ', ') FROM unnest(columnas) x),
                                   (SELECT string_agg('fila.' || quote_ident(x), ', ') FROM unnest(columnas) x));
    END IF;

    EXECUTE format('DROP VIEW IF EXISTS zq_propuesta.%s CASCADE', t);
    EXECUTE format('DROP TABLE IF EXISTS zq_borrador.%s CASCADE', t);
    EXECUTE format('CREATE UNLOGGED TABLE zq_borrador.%s (LIKE public.%s INCLUDING CONSTRAINTS, '
                   'zq_real tid, zq_borrado boolean NOT NULL DEFAULT false, zq_orden bigserial)', t, t);
    -- The stored rows a proposal changes or removes, few, found without a pass over every desk's
    -- proposed rows: the roads join them to their tables row by row. The new rows are no key of
    -- this index: every desk's are, the dead ones too, and a walk through them all cost more than
    -- the table itself.
    EXECUTE format('CREATE INDEX ON zq_borrador.%s (zq_real) WHERE zq_real IS NOT NULL', t);
    -- A document's rows by its key, as the roads name it: the rows of this save's documents
    -- without the rows of every other desk's proposal.
    IF columnas @> ARRAY['tc', 'idcomprobante'] THEN
        EXECUTE format('CREATE INDEX ON zq_borrador.%s (zq_clave_marca(tc::text, idcomprobante::text))', t);
    END IF;
    EXECUTE format('CREATE INDEX ON zq_borrador.%s (%s)', t, (SELECT string_agg(quote_ident(x), ', ') FROM unnest(clave) x));

    EXECUTE format($f$
CREATE OR REPLACE FUNCTION zq_borrador.%1$s() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $c$
DECLARE
    fila record;
BEGIN
    PERFORM zq_borrador.abre();
    IF TG_OP <> 'DELETE' THEN
        %12$s
    END IF;
    IF TG_OP = 'INSERT' THEN
        -- A new row's identity is the table's next, whatever the statement gave.
        %2$s
        INSERT INTO zq_borrador.%1$s (%3$s) VALUES (%4$s);
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        %11$s
        -- A row of this proposal.
        UPDATE zq_borrador.%1$s s SET (%3$s) = ROW(%4$s)
         WHERE s.ctid = (SELECT s.ctid FROM zq_borrador.%1$s s WHERE %5$s AND NOT s.zq_borrado LIMIT 1);
        IF FOUND THEN RETURN NEW; END IF;
    ELSE
        DELETE FROM zq_borrador.%1$s s
         WHERE s.ctid = (SELECT s.ctid FROM zq_borrador.%1$s s WHERE %5$s AND NOT s.zq_borrado AND s.zq_real IS NULL LIMIT 1);
        IF FOUND THEN RETURN OLD; END IF;
        UPDATE zq_borrador.%1$s s SET zq_borrado = true
         WHERE s.ctid = (SELECT s.ctid FROM zq_borrador.%1$s s WHERE %5$s AND NOT s.zq_borrado LIMIT 1);
        IF FOUND THEN RETURN OLD; END IF;
    END IF;
    -- A stored row: held for this transaction as an UPDATE or DELETE would hold it, and kept
    -- over in the proposal. One another desk changed since this statement read it is not
    -- overwritten with what this one read.
    SELECT r.ctid AS zq_fila, %6$s AS zq_igual, r.* INTO fila FROM public.%1$s r WHERE %7$s FOR UPDATE;
    IF NOT FOUND THEN RETURN NULL; END IF;
    IF TG_OP = 'DELETE' THEN
        IF NOT fila.zq_igual THEN
            RAISE EXCEPTION 'Otro puesto cambió una fila de %1$s mientras este la quitaba: vuelva a intentarlo.' USING ERRCODE = '40001';
        END IF;
        INSERT INTO zq_borrador.%1$s (%3$s, zq_real, zq_borrado) VALUES (%8$s, fila.zq_fila, true);
        RETURN OLD;
    END IF;
    IF NOT fila.zq_igual THEN
        %9$s
        IF %10$s THEN
            RAISE EXCEPTION 'Otro puesto cambió una fila de %1$s mientras este la cambiaba: vuelva a intentarlo.' USING ERRCODE = '40001';
        END IF;
    END IF;
    INSERT INTO zq_borrador.%1$s (%3$s, zq_real) VALUES (%4$s, fila.zq_fila);
    RETURN NEW;
END $c$
$f$, t,
        CASE WHEN secuencia IS NOT NULL
             THEN format('NEW.%I := nextval(%L);', identidad, secuencia) ELSE '' END,
        lista, nuevos, clave_s, iguales, clave_r, viejos, mezcla, CASE WHEN mezcla = '' THEN 'true' ELSE 'false' END,
        CASE WHEN identidad IS NOT NULL THEN format('NEW.%1$I := OLD.%1$I;', identidad) ELSE '' END, finitos);

    -- The stored rows the proposal changed or removed are read once a statement, not once per
    -- stored row: the proposal's table keeps every desk's rows, dead ones too, until a vacuum,
    -- and a pass over it for each row of a month's documents made a read cost their product.
    EXECUTE format('CREATE VIEW zq_propuesta.%1$s AS SELECT %2$s FROM public.%1$s r '
                   'WHERE r.ctid <> ALL (ARRAY(SELECT s.zq_real FROM zq_borrador.%1$s s WHERE s.zq_real IS NOT NULL)) '
                   'UNION ALL SELECT %3$s FROM zq_borrador.%1$s s WHERE NOT s.zq_borrado', t, reales, viejos_s);
    -- A column the statement leaves out takes the table's default.
    FOR c IN SELECT format('ALTER VIEW zq_propuesta.%s ALTER COLUMN %I SET DEFAULT %s', t, a.attname, pg_get_expr(d.adbin, d.adrelid))
               FROM pg_attribute a JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
              WHERE a.attrelid = rel AND a.attnum > 0 AND NOT a.attisdropped AND a.attidentity = '' AND a.attgenerated = '' LOOP
        EXECUTE c;
    END LOOP;
    EXECUTE format('CREATE TRIGGER zq_escribe INSTEAD OF INSERT OR UPDATE OR DELETE ON zq_propuesta.%1$s FOR EACH ROW '
                   'EXECUTE FUNCTION zq_borrador.%1$s()', t);
    EXECUTE format('COMMENT ON VIEW zq_propuesta.%s IS %L', t, firma);

    -- Written into its table by the road that took it: removed, changed, then added in the
    -- order proposed.
    EXECUTE format($f$
CREATE OR REPLACE FUNCTION zq_borrador.aplica_%1$s() RETURNS void
    LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $c$
BEGIN
    DELETE FROM public.%1$s r USING zq_borrador.%1$s s WHERE s.zq_real IS NOT NULL AND s.zq_real = r.ctid AND s.zq_borrado;
    UPDATE public.%1$s r SET (%2$s) = ROW(%3$s) FROM zq_borrador.%1$s s
     WHERE s.zq_real IS NOT NULL AND s.zq_real = r.ctid AND NOT s.zq_borrado;
    INSERT INTO public.%1$s (%2$s) %4$s SELECT %3$s FROM zq_borrador.%1$s s WHERE s.zq_real IS NULL AND NOT s.zq_borrado ORDER BY s.zq_orden;
    DELETE FROM zq_borrador.%1$s;
END $c$
$f$, t, lista, viejos_s, CASE WHEN identidad IS NOT NULL THEN 'OVERRIDING SYSTEM VALUE' ELSE '' END);
    EXECUTE format('REVOKE ALL ON FUNCTION zq_borrador.%s() FROM PUBLIC', t);
    EXECUTE format('REVOKE ALL ON FUNCTION zq_borrador.aplica_%s() FROM PUBLIC', t);
END $$;

CREATE OR REPLACE FUNCTION zq_prepara_propuesta() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    f record;
BEGIN
    FOR f IN SELECT * FROM zq_tablas_propuesta() LOOP PERFORM zq_prepara_propuesta_de(f.tabla, f.sumadas, f.crecientes); END LOOP;
    REVOKE ALL ON FUNCTION zq_borrador.abre() FROM PUBLIC;
    REVOKE ALL ON FUNCTION zq_borrador.sin_grabar() FROM PUBLIC;
END $$;

-- The rows this transaction proposed, of one table: 'N' added, 'C' changed (with the stored row
-- as it stands), 'B' removed. For the roads' checks.
CREATE OR REPLACE FUNCTION zq_propuesto(p_tabla text)
    RETURNS TABLE (CAMBIO text, NUEVA jsonb, VIEJA jsonb)
    LANGUAGE plpgsql STABLE SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RETURN QUERY EXECUTE format(
        'SELECT CASE WHEN s.zq_real IS NULL THEN ''N'' WHEN s.zq_borrado THEN ''B'' ELSE ''C'' END, '
        '       to_jsonb(s) - ARRAY[''zq_real'', ''zq_borrado'', ''zq_orden''], '
        '       (SELECT to_jsonb(r) FROM public.%1$I r WHERE r.ctid = s.zq_real) '
        '  FROM zq_borrador.%1$I s ORDER BY s.zq_orden', lower(p_tabla));
END $$;

-- Whether this transaction proposed anything.
CREATE OR REPLACE FUNCTION zq_hay_propuesta() RETURNS boolean
    LANGUAGE sql STABLE SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM zq_borrador.abiertas a WHERE a.XACT = pg_current_xact_id_if_assigned())
$$;

-- The whole proposal written into the tables, for the road whose checks took it. It runs with its
-- caller's rights, as do the other functions of the proposal a road calls: only an owner's road
-- reaches the owner's schema, so a desk login that calls one itself can do nothing with it.
CREATE OR REPLACE FUNCTION zq_aplica_propuesta() RETURNS void
    LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    f record;
    propuestas regclass;
    -- Every row a proposal holds was put there by this transaction, and the server counts what a
    -- transaction inserts into each table (no caller can take from that count): a table this one
    -- put nothing into has nothing to write, and most saves touch a few of the tables. Without
    -- the counts (an administrator may turn them off) every table is written.
    contadas boolean := current_setting('track_counts') = 'on';
BEGIN
    INSERT INTO zq_borrador.escritura_en_curso (XACT, ESCRITURA) VALUES (pg_current_xact_id(), nextval('zq_borrador.escrituras'))
    ON CONFLICT (XACT) DO UPDATE SET ESCRITURA = EXCLUDED.ESCRITURA;
    FOR f IN SELECT * FROM zq_tablas_propuesta() LOOP
        propuestas := to_regclass('zq_borrador.' || quote_ident(f.tabla));
        IF propuestas IS NOT NULL AND (NOT contadas OR pg_stat_get_xact_tuples_inserted(propuestas) > 0) THEN
            EXECUTE format('SELECT zq_borrador.%I()', 'aplica_' || f.tabla);
        END IF;
    END LOOP;
    DELETE FROM zq_borrador.escritura_en_curso e WHERE e.XACT = pg_current_xact_id();
    DELETE FROM zq_borrador.abiertas a WHERE a.XACT = pg_current_xact_id();
END $$;

DO $$
BEGIN
    IF to_regclass('public.v_mv_cpte') IS NOT NULL THEN PERFORM zq_prepara_propuesta(); END IF;
END $$;

-- A held login's reads for update: its views are unions, through which a lock takes nothing, so
-- the server's functions lock the stored rows and give them back as the view shows them. Any
-- clerk's desk holds them so (the numbering of a type while it saves one, the documents loaded
-- into the one it saves), as it did with the tables' own locks.
DO $$
BEGIN
    IF to_regclass('public.v_ta_cpte') IS NOT NULL THEN
        EXECUTE $f$
CREATE OR REPLACE FUNCTION zq_bloquea_numeracion(p_codigo text) RETURNS SETOF public.v_ta_cpte
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $c$
BEGIN
    PERFORM 1 FROM public.v_ta_cpte r WHERE r.CODIGO = p_codigo::bpchar ORDER BY r.TALONARIO FOR UPDATE;
    RETURN QUERY SELECT * FROM zq_propuesta.v_ta_cpte v WHERE v.CODIGO = p_codigo::bpchar;
END $c$
$f$;
    END IF;
    IF to_regclass('public.v_mv_cpte') IS NOT NULL THEN
        EXECUTE $f$
CREATE OR REPLACE FUNCTION zq_bloquea_comprobante(p_tc text, p_idcomprobante text) RETURNS SETOF public.v_mv_cpte
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $c$
BEGIN
    PERFORM 1 FROM public.v_mv_cpte r WHERE r.TC = p_tc::bpchar AND r.IDCOMPROBANTE = p_idcomprobante::bpchar
     ORDER BY r.IDCOMPLEMENTO FOR UPDATE;
    RETURN QUERY SELECT * FROM zq_propuesta.v_mv_cpte v WHERE v.TC = p_tc::bpchar AND v.IDCOMPROBANTE = p_idcomprobante::bpchar;
END $c$
$f$;
    END IF;
END $$;
