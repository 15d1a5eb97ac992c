-- Prices, checked again where the rows are: every column of an article's row and of its price
-- rows that bears on what a sale is priced at (its costs, prices, currency, VAT, internal taxes,
-- perception, offer stock, its family, whose margin floor it takes; a price row's VAT-included
-- mark, margin, offers, discounts and surcharges, its article and list), and its unit
-- equivalences (S_TA_EQUIV: the units a sale takes from stock) change only for a user whose
-- V_MODIFICAPRECIO allows it,
-- and every change is audited in the session's user. What is free is an allow-list of the
-- columns that only describe the article, so a column added later is guarded. Logins held to the
-- desk's rights (zq_cuando_sujeto()) are held to it; the owner, the server's own logins and
-- administrators are not. Uses the session's marks of 06-derechos.sql. Run again, every piece is
-- put back as written here.

-- The session's user may change prices: its row of the users' table holds the right (an empty
-- column grants nothing, as the desk reads it).
CREATE OR REPLACE FUNCTION zq_usuario_modifica_precio() RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM TA_USUARIOS u
                    WHERE u.NOMBRE = zq_usuario_sesion()::bpchar AND coalesce(u.V_MODIFICAPRECIO, 0) <> 0);
END $$;

-- The columns of an article's row (v_ma_articulos) or a price row (v_ma_precios) that say nothing
-- of a price: names, codes and bar codes, units, classification, stock and lot handling, measures,
-- accounts, notes, pictures, dates and the replication mark. Every other column is a price's (the
-- family too: its margin floor bounds the article's price). Every column of an equivalence is.
CREATE OR REPLACE FUNCTION zq_columnas_sin_precio(tabla text) RETURNS text[]
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE lower(tabla)
        WHEN 'v_ma_articulos' THEN ARRAY[
            'descripcion', 'descripabrev', 'descmarca', 'codigobarra', 'codigobarradun', 'ud_tte', 'codigobarra1', 'umcb1',
            'codigobarra2', 'umcb2', 'codigobarra3', 'umcb3', 'codigobarra4', 'umcb4', 'idunidad', 'ud_cpra', 'ud_stock',
            'codigoartproveedor', 'cuentaproveedor', 'idtipo', 'idrubro', 'suspendido', 'suspendidov',
            'suspendidoc', 'pesable', 'perecedero', 'usalote', 'usaserie', 'usatalle', 'no_controla_stock', 'encomodato',
            'insumosporporcentaje', 'pideequivalencia', 'pidemedidas', 'puntopedido', 'puntomaximo', 'ancho', 'largo',
            'espesor', 'presentacion', 'procedencia', 'cuentacontable', 'cuentacontablec', 'colordefault', 'talledefault',
            'ubicacion_habitual', 'notas', 'observaciones', 'imagen', 'rutaimagen', 'id', 'desdetrigger', 'fhalta',
            'fhultimocosto']
        WHEN 'v_ma_precios' THEN ARRAY['nombre', 'idarticuloproveedor', 'idunidad', 'rubro', 'descripcionarticulo', 'desdetrigger']
        ELSE ARRAY[]::text[] END
$$;

-- A value that is no price: none, zero, or a blank text (a sale reads each of them as nothing).
CREATE OR REPLACE FUNCTION zq_sin_valor(v jsonb) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$
    SELECT v IS NULL OR jsonb_typeof(v) = 'null' OR (jsonb_typeof(v) = 'number' AND v::text::numeric = 0)
        OR (jsonb_typeof(v) = 'string' AND btrim(v #>> '{}') = '')
$$;

-- Two values of a price column the same for a sale: numbers by value, texts as the column
-- compares them (letter case and trailing blanks aside), a currency code by what it names (blank,
-- "0" and "1" are the local currency).
CREATE OR REPLACE FUNCTION zq_mismo_precio(columna text, a jsonb, b jsonb) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN columna IN ('moneda', 'idmoneda') THEN
            coalesce(nullif(nullif(btrim(a #>> '{}'), ''), '0'), '1') = coalesce(nullif(nullif(btrim(b #>> '{}'), ''), '0'), '1')
        WHEN zq_sin_valor(a) AND zq_sin_valor(b) THEN true
        WHEN zq_sin_valor(a) OR zq_sin_valor(b) THEN false
        WHEN jsonb_typeof(a) = 'number' AND jsonb_typeof(b) = 'number' THEN (a::text::numeric) = (b::text::numeric)
        WHEN jsonb_typeof(a) = 'string' AND jsonb_typeof(b) = 'string' THEN
            upper(rtrim(a #>> '{}') COLLATE "C") = upper(rtrim(b #>> '{}') COLLATE "C")
        ELSE a = b END
$$;

-- The price columns that differ between two forms of a row of `tabla`, as "COLUMNA: antes ->
-- después" joined by "; " (empty when none differs). `antes` null is a new row, `despues` null a
-- removed one: their keys are no change. A new price row starts from its article's own cost,
-- prices and currency (`articulo`: what a sale took from the base list without it) and from no
-- value in every other column; a price row's cost or price without a value that takes its
-- article's own value changes no price.
CREATE OR REPLACE FUNCTION zq_cambios_precio(tabla text, antes jsonb, despues jsonb, articulo jsonb DEFAULT NULL) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    columna text;
    a jsonb;
    d jsonb;
    propia jsonb;
    libres text[] := zq_columnas_sin_precio(tabla);
    claves text[] := CASE lower(tabla) WHEN 'v_ma_precios' THEN ARRAY['idarticulo', 'idlista', 'tipolista']
                                       WHEN 's_ta_equiv' THEN ARRAY['idarticulo', 'idunidad', 'idunidad_equiv']
                                       ELSE ARRAY['idarticulo'] END;
    del_articulo text[] := ARRAY['costo', 'precio', 'precio1', 'precio2', 'precio3', 'precio4', 'precio5', 'precio6', 'precio7',
                                 'precio8', 'idmoneda'];
    cambios text[] := '{}';
BEGIN
    FOR columna IN SELECT k FROM jsonb_object_keys(coalesce(antes, '{}') || coalesce(despues, '{}')) AS k ORDER BY k LOOP
        IF columna = ANY (libres) OR ((antes IS NULL OR despues IS NULL) AND columna = ANY (claves)) THEN CONTINUE; END IF;
        propia := CASE WHEN columna = ANY (del_articulo) THEN articulo -> CASE columna WHEN 'idmoneda' THEN 'moneda' ELSE columna END END;
        a := CASE WHEN antes IS NULL THEN propia ELSE antes -> columna END;
        d := despues -> columna;
        IF zq_mismo_precio(columna, a, d)
           OR (antes IS NOT NULL AND despues IS NOT NULL AND columna <> 'idmoneda' AND zq_sin_valor(a) AND NOT zq_sin_valor(propia)
               AND zq_mismo_precio(columna, propia, d)) THEN
            CONTINUE;
        END IF;
        cambios := cambios || (upper(columna) || ': ' || coalesce(a #>> '{}', 'NULL') || ' -> ' || coalesce(d #>> '{}', 'NULL'));
    END LOOP;
    RETURN array_to_string(cambios, '; ');
END $$;

-- A price or a unit equivalence written by a login held to the desk's rights (the triggers'
-- WHEN): refused without the price right, unless it belongs to an article this transaction
-- created (the desk creates an unknown bar code's article with its first price, and gives it the
-- equivalences shared by every article), and recorded in the session's user
-- unless an audit row of the desk's in this transaction names the article. The triggers run
-- after the row is written (an insert that turns into an update on a conflict is then checked
-- as the update it was), so a refusal undoes the statement.
CREATE OR REPLACE FUNCTION zq_guarda_precio() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    fila jsonb := CASE WHEN TG_OP = 'DELETE' THEN to_jsonb(OLD) ELSE to_jsonb(NEW) END;
    anterior jsonb := CASE WHEN TG_OP = 'INSERT' THEN NULL ELSE to_jsonb(OLD) END;
    -- The article as the audit names it; its marks keep its leading blanks, as its key does.
    articulo text := btrim(coalesce(fila ->> 'idarticulo', ''));
    lista text := '';
    cambios text;
BEGIN
    IF TG_TABLE_NAME = 'v_ma_precios' THEN lista := 'Lista ' || btrim(coalesce(fila ->> 'idlista', '')) || ': '; END IF;
    IF TG_TABLE_NAME = 's_ta_equiv' THEN
        lista := 'Equivalencia ' || btrim(coalesce(fila ->> 'idunidad', '')) || '/' || btrim(coalesce(fila ->> 'idunidad_equiv', '')) || ': ';
    END IF;
    IF TG_TABLE_NAME = 'v_ma_articulos' AND TG_OP = 'INSERT' THEN
        -- A new article: its prices are its first, and its price rows are its own in this transaction
        -- (marked by its code in capitals only where capitals keep its letters: a dotless i or a
        -- long s would mark another article's code).
        IF lower(rtrim(coalesce(fila ->> 'idarticulo', ''))) COLLATE "C" = lower(upper(rtrim(coalesce(fila ->> 'idarticulo', '')))) COLLATE "C" THEN
            PERFORM zq_marca_interna('N', upper(rtrim(coalesce(fila ->> 'idarticulo', ''))));
        END IF;
    ELSIF (TG_OP = 'DELETE' OR zq_hay_marca('N', upper(rtrim(coalesce(fila ->> 'idarticulo', '')))))
          AND (TG_OP = 'INSERT' OR zq_hay_marca('N', upper(rtrim(coalesce(anterior ->> 'idarticulo', ''))))) THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' THEN
        cambios := concat_ws('; ', 'quitada', nullif(zq_cambios_precio(TG_TABLE_NAME, fila, NULL), ''));
    ELSIF TG_OP = 'INSERT' AND TG_TABLE_NAME = 's_ta_equiv' THEN
        -- A new equivalence changes what a sale takes, whatever its coefficient.
        cambios := concat_ws('; ', 'agregada', nullif(zq_cambios_precio(TG_TABLE_NAME, NULL, fila), ''));
    ELSE
        cambios := zq_cambios_precio(TG_TABLE_NAME, anterior, fila,
                                     CASE WHEN TG_TABLE_NAME = 'v_ma_precios'
                                          THEN (SELECT to_jsonb(a) FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = NEW.IDARTICULO LIMIT 1) END);
    END IF;
    IF cambios = '' THEN RETURN NULL; END IF;
    IF NOT (TG_TABLE_NAME = 'v_ma_articulos' AND TG_OP = 'INSERT') AND NOT zq_usuario_modifica_precio() THEN
        RAISE EXCEPTION 'El usuario % no tiene permiso para modificar precios ni costos: el artículo % no se cambió.',
            zq_usuario_sesion(), articulo
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT zq_hay_marca('R', articulo) THEN
        INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER,
                                       PROCESO, PROCESOLOTE, CUENTA)
        VALUES ('ART', left(articulo, 30), 0, CASE TG_OP WHEN 'UPDATE' THEN 'M' WHEN 'INSERT' THEN 'A' ELSE 'B' END,
                to_char(zq_ahora(), 'DD/MM/YYYY HH24:MI:SS'), left(zq_usuario_sesion(), 50),
                left(coalesce(inet_client_addr()::text, ''), 50), left(lista || cambios, 255), 'Precios en el servidor', '', '');
    END IF;
    RETURN NULL;
END $$;

-- An article whose price change the desk audited in this transaction needs no row of ours.
CREATE OR REPLACE FUNCTION zq_marca_auditoria() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM zq_marca_interna('R', btrim(coalesce(NEW.IDCOMPROBANTE::text, '')));
    RETURN NULL;
END $$;

-- The guards of this file, put in place by zq_protege_tablas(). A row whose price columns stay
-- as they were runs no PL/pgSQL: the triggers' WHEN compares the rows without their free
-- columns.
CREATE OR REPLACE FUNCTION zq_protege_precios() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    t text;
    sujeto text := zq_cuando_sujeto();
BEGIN
    FOREACH t IN ARRAY ARRAY['v_ma_articulos', 'v_ma_precios'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS zq_precio ON %I', t);
        EXECUTE format('DROP TRIGGER IF EXISTS zq_precio_auditado ON %I', t);
        EXECUTE format('DROP TRIGGER IF EXISTS zq_precio_alta ON %I', t);
        EXECUTE format('DROP TRIGGER IF EXISTS zq_precio_baja ON %I', t);
        EXECUTE format('CREATE TRIGGER zq_precio_alta AFTER INSERT ON %I FOR EACH ROW WHEN (%s) EXECUTE FUNCTION zq_guarda_precio()',
                       t, sujeto);
        EXECUTE format('CREATE TRIGGER zq_precio AFTER UPDATE ON %I FOR EACH ROW WHEN (%s AND (to_jsonb(OLD) - %L::text[]) '
                       'IS DISTINCT FROM (to_jsonb(NEW) - %L::text[])) EXECUTE FUNCTION zq_guarda_precio()',
                       t, sujeto, zq_columnas_sin_precio(t), zq_columnas_sin_precio(t));
    END LOOP;
    -- No desk removes a price row (no group may); were one given the right, it would be a price's.
    EXECUTE format('CREATE TRIGGER zq_precio_baja AFTER DELETE ON v_ma_precios FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_precio()', sujeto);
    -- An article's unit equivalences: every column, every change.
    DROP TRIGGER IF EXISTS zq_precio ON S_TA_EQUIV;
    EXECUTE format('CREATE TRIGGER zq_precio AFTER INSERT OR UPDATE OR DELETE ON S_TA_EQUIV FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_precio()', sujeto);
    -- An article's price change the desk audited.
    DROP TRIGGER IF EXISTS zq_precio_auditado ON V_MV_CPTEACCIONES;
    EXECUTE format('CREATE TRIGGER zq_precio_auditado AFTER INSERT ON V_MV_CPTEACCIONES FOR EACH ROW '
                   'WHEN (NEW.TC = ''ART'' AND NEW.PROCESO IS DISTINCT FROM ''Precios en el servidor'' AND %s) '
                   'EXECUTE FUNCTION zq_marca_auditoria()', sujeto);
END $$;
