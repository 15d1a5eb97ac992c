-- Prices and costs, checked again where the rows are: a price or cost changes only for a user
-- whose V_MODIFICAPRECIO allows it, and every change is audited in the session's user. Desk
-- logins (members of the clerks' group) are held to it; the owner and the server's own logins are
-- not. Uses the session's marks of 06-derechos.sql. Run again, every piece is put back as written
-- here.

-- ---- Prices and costs ----

-- The session's user may change prices: its row of the users' table holds the right (an empty
-- column grants nothing, as the desk reads it).
CREATE OR REPLACE FUNCTION zq_usuario_modifica_precio() RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM TA_USUARIOS u
                    WHERE u.NOMBRE = zq_usuario_sesion()::bpchar AND coalesce(u.V_MODIFICAPRECIO, 0) <> 0);
END $$;

-- The price and cost columns named in `claves` that differ between two forms of a row, as
-- "COLUMNA: antes -> después" joined by "; " (empty when none differs). A price row's empty
-- column that takes its article's own value (`articulo`) changes no price.
CREATE OR REPLACE FUNCTION zq_cambios_precio(antes jsonb, despues jsonb, claves jsonb, articulo jsonb DEFAULT NULL) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    columna text;
    cambios text[] := '{}';
BEGIN
    FOREACH columna IN ARRAY ARRAY['costo', 'precio', 'precio1', 'precio2', 'precio3', 'precio4', 'precio5', 'precio6',
                                   'precio7', 'precio8', 'precio9', 'precio10'] LOOP
        IF NOT (coalesce(claves, '{}') ? columna) THEN CONTINUE; END IF;
        IF (antes ->> columna)::numeric IS DISTINCT FROM (despues ->> columna)::numeric
           AND NOT coalesce(antes ->> columna IS NULL AND (articulo ->> columna)::numeric = (despues ->> columna)::numeric, false) THEN
            cambios := cambios || (upper(columna) || ': ' || coalesce(antes ->> columna, 'NULL') || ' -> '
                                   || coalesce(despues ->> columna, 'NULL'));
        END IF;
    END LOOP;
    RETURN array_to_string(cambios, '; ');
END $$;

-- A price or cost written by a desk login: refused without the price right, unless it belongs
-- to an article this transaction created (the desk creates an unknown bar code's article with
-- its first price). A price row that takes its article's own prices where it had none changes
-- no price; removing a price row, or moving it to another article or list, does. After the
-- write, a change that no audit row of this transaction names is recorded here, in the
-- session's user.
CREATE OR REPLACE FUNCTION zq_guarda_precio() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    fila jsonb;
    articulo text;
    codigo text;
    lista text := '';
    cambios text := '';
    accion text;
BEGIN
    IF NOT zq_es_escritorio() THEN RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END; END IF;
    fila := CASE WHEN TG_OP = 'DELETE' THEN to_jsonb(OLD) ELSE to_jsonb(NEW) END;
    articulo := btrim(coalesce(fila ->> 'idarticulo', ''));
    -- The article's key as the column compares it (leading blanks count).
    codigo := upper(rtrim(coalesce(fila ->> 'idarticulo', '')));
    IF TG_TABLE_NAME = 'v_ma_precios' THEN lista := 'Lista ' || btrim(coalesce(fila ->> 'idlista', '')) || ': '; END IF;
    accion := CASE TG_OP WHEN 'UPDATE' THEN 'M' WHEN 'INSERT' THEN 'A' ELSE 'B' END;
    IF TG_TABLE_NAME = 'v_ma_articulos' AND TG_OP = 'INSERT' THEN
        -- A new article: its prices are its first.
        IF TG_WHEN = 'BEFORE' THEN RETURN NEW; END IF;
        PERFORM zq_marca_interna('N', codigo);
        cambios := zq_cambios_precio('{}', fila, jsonb_strip_nulls(fila));
    ELSIF (TG_OP = 'DELETE' OR zq_hay_marca('N', codigo))
          AND (TG_OP = 'INSERT' OR zq_hay_marca('N', upper(rtrim(coalesce(to_jsonb(OLD) ->> 'idarticulo', ''))))) THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    ELSIF TG_TABLE_NAME = 'v_ma_articulos' THEN
        cambios := zq_cambios_precio(to_jsonb(OLD), fila, fila);
    ELSIF TG_OP = 'UPDATE' AND (to_jsonb(OLD) ->> 'idarticulo', to_jsonb(OLD) ->> 'idlista', to_jsonb(OLD) ->> 'tipolista')
                               IS DISTINCT FROM (fila ->> 'idarticulo', fila ->> 'idlista', fila ->> 'tipolista') THEN
        -- A price row moved to another article or list: its prices go with it.
        cambios := 'movida desde ' || btrim(coalesce(to_jsonb(OLD) ->> 'idarticulo', '')) || ', lista '
                   || btrim(coalesce(to_jsonb(OLD) ->> 'idlista', ''));
    ELSIF TG_OP <> 'DELETE' THEN
        -- A price row, against its article's own row too.
        cambios := zq_cambios_precio(CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) ELSE '{}' END, fila,
                                     CASE WHEN TG_OP = 'UPDATE' THEN fila ELSE jsonb_strip_nulls(fila) END,
                                     (SELECT to_jsonb(a) FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = NEW.IDARTICULO LIMIT 1));
    ELSE
        cambios := concat_ws('; ', 'quitada', nullif(zq_cambios_precio(fila, '{}', jsonb_strip_nulls(fila)), ''));
    END IF;
    IF cambios = '' THEN RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END; END IF;
    IF TG_WHEN = 'BEFORE' THEN
        IF NOT zq_usuario_modifica_precio() THEN
            RAISE EXCEPTION 'El usuario % no tiene permiso para modificar precios ni costos: el artículo % no se cambió.',
                zq_usuario_sesion(), articulo
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    ELSIF NOT zq_hay_marca('R', articulo) THEN
        INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER,
                                       PROCESO, PROCESOLOTE, CUENTA)
        VALUES ('ART', left(articulo, 30), 0, accion, to_char(localtimestamp, 'DD/MM/YYYY HH24:MI:SS'),
                left(zq_usuario_sesion(), 50), left(coalesce(inet_client_addr()::text, ''), 50), left(lista || cambios, 255),
                'Precios en el servidor', '', '');
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

-- An article whose price change the desk audited in this transaction needs no row of ours.
CREATE OR REPLACE FUNCTION zq_marca_auditoria() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF zq_es_escritorio() THEN PERFORM zq_marca_interna('R', btrim(coalesce(NEW.IDCOMPROBANTE::text, ''))); END IF;
    RETURN NULL;
END $$;

-- The guards of this file, put in place by zq_protege_tablas().
CREATE OR REPLACE FUNCTION zq_protege_precios() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    DROP TRIGGER IF EXISTS zq_precio ON V_MA_ARTICULOS;
    CREATE TRIGGER zq_precio BEFORE INSERT OR UPDATE ON V_MA_ARTICULOS FOR EACH ROW EXECUTE FUNCTION zq_guarda_precio();
    DROP TRIGGER IF EXISTS zq_precio_auditado ON V_MA_ARTICULOS;
    CREATE TRIGGER zq_precio_auditado AFTER INSERT OR UPDATE ON V_MA_ARTICULOS FOR EACH ROW EXECUTE FUNCTION zq_guarda_precio();
    DROP TRIGGER IF EXISTS zq_precio ON V_MA_PRECIOS;
    CREATE TRIGGER zq_precio BEFORE INSERT OR UPDATE OR DELETE ON V_MA_PRECIOS FOR EACH ROW EXECUTE FUNCTION zq_guarda_precio();
    DROP TRIGGER IF EXISTS zq_precio_auditado ON V_MA_PRECIOS;
    CREATE TRIGGER zq_precio_auditado AFTER INSERT OR UPDATE OR DELETE ON V_MA_PRECIOS FOR EACH ROW EXECUTE FUNCTION zq_guarda_precio();
    -- An article's price change the desk audited.
    DROP TRIGGER IF EXISTS zq_precio_auditado ON V_MV_CPTEACCIONES;
    CREATE TRIGGER zq_precio_auditado AFTER INSERT ON V_MV_CPTEACCIONES FOR EACH ROW
        WHEN (NEW.TC = 'ART' AND NEW.PROCESO IS DISTINCT FROM 'Precios en el servidor')
        EXECUTE FUNCTION zq_marca_auditoria();
END $$;
