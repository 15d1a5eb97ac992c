-- SQL Server functions, operators and collations that the program's translated SQL uses on
-- PostgreSQL, with SQL Server's meaning. Dates are timestamp; texts are text/varchar.

-- Text comparisons that ignore case (and accents, for CI_AI), as SQL Server's collations.
-- Text columns are bpchar (character without a length) under ci_as: bpchar ignores trailing
-- blanks in =, <>, IN and keys, the collation ignores case; ordering keeps leading blanks, so
-- right-aligned codes order by value. PostgreSQL refuses LIKE, regular expressions and substring
-- searches under a nondeterministic collation: those run under cs_as, deterministic.
CREATE COLLATION IF NOT EXISTS ci_as (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
CREATE COLLATION IF NOT EXISTS ci_ai (provider = icu, locale = 'und-u-ks-level1', deterministic = false);
CREATE COLLATION IF NOT EXISTS cs_as (provider = icu, locale = 'und');

-- The length of a text column, checked as varchar(n) would: too long is SQL Server's 8152.
CREATE OR REPLACE FUNCTION cabe_texto(s text, largo integer) RETURNS boolean
    LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF char_length(s) > largo THEN
        RAISE EXCEPTION 'value too long for type character varying(%)', largo
            USING ERRCODE = 'string_data_right_truncation';
    END IF;
    RETURN true;
END $$;

-- A LIKE pattern of SQL Server as a regular expression, matched with ~* under cs_as: letter
-- case ignored, accents not; [a-c] classes, [^a], ranges that take accented letters in as the
-- collation orders them; trailing blanks of the value and of the pattern do not count.
CREATE OR REPLACE FUNCTION patron_like(patron text, escape text DEFAULT NULL) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    acentuadas constant text := 'áàâäãåéèêëíìîïóòôöõúùûüýÿñçÁÀÂÄÃÅÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜÝŸÑÇ';
    bases constant text      := 'aaaaaaeeeeiiiiooooouuuuyyncaaaaaaeeeeiiiiooooouuuuyync';
    p text;
    r text := '^';
    n integer;
    i integer := 1;
    j integer;
    cierre integer;
    c text;
    desde text;
    hasta text;
    clase text;
BEGIN
    IF patron IS NULL THEN RETURN NULL; END IF;
    p := rtrim(patron COLLATE cs_as, ' ');
    n := char_length(p);
    WHILE i <= n LOOP
        c := substr(p, i, 1);
        IF escape IS NOT NULL AND c = escape COLLATE cs_as AND i < n THEN
            i := i + 1;
            r := r || regexp_replace(substr(p, i, 1), '([^[:alnum:]])', '\\\1');
        ELSIF c = '%' THEN
            r := r || '.*';
        ELSIF c = '_' THEN
            r := r || '.';
        ELSIF c = '[' AND strpos(substr(p, i + 2), ']') > 0 THEN
            cierre := i + 1 + strpos(substr(p, i + 2), ']');
            j := i + 1;
            clase := '';
            IF substr(p, j, 1) = '^' THEN
                clase := '^';
                j := j + 1;
            END IF;
            WHILE j < cierre LOOP
                IF j + 2 < cierre AND substr(p, j + 1, 1) = '-' THEN
                    desde := lower(translate(substr(p, j, 1), acentuadas, bases));
                    hasta := lower(translate(substr(p, j + 2, 1), acentuadas, bases));
                    clase := clase || regexp_replace(substr(p, j, 1) || '-' || substr(p, j + 2, 1), '([^[:alnum:]-])', '\\\1', 'g');
                    FOR k IN 1 .. char_length(acentuadas) LOOP
                        IF (substr(bases, k, 1) COLLATE "C") BETWEEN (desde COLLATE "C") AND (hasta COLLATE "C") THEN
                            clase := clase || substr(acentuadas, k, 1);
                        END IF;
                    END LOOP;
                    j := j + 3;
                ELSE
                    clase := clase || regexp_replace(substr(p, j, 1), '([^[:alnum:]])', '\\\1');
                    j := j + 1;
                END IF;
            END LOOP;
            r := r || '[' || clase || ']';
            i := cierre;
        ELSE
            r := r || regexp_replace(c, '([^[:alnum:]])', '\\\1');
        END IF;
        i := i + 1;
    END LOOP;
    RETURN r || ' *$';
END $$;

-- REPLACE ignores letter case, as under SQL Server's collation.
CREATE OR REPLACE FUNCTION reemplaza(s text, buscado text, nuevo text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN char_length(buscado) = 0 THEN s ELSE
        regexp_replace(s COLLATE cs_as,
                       regexp_replace(buscado COLLATE cs_as, '([^[:alnum:]])', '\\\1', 'g'),
                       replace(nuevo COLLATE cs_as, '\', '\\'), 'gi') END $$;

-- @@IDENTITY: the last identity the session generated, NULL before any (lastval() would fail
-- and abort the transaction).
CREATE OR REPLACE FUNCTION ultima_identidad() RETURNS bigint
    LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RETURN lastval();
EXCEPTION WHEN object_not_in_prerequisite_state THEN
    RETURN NULL;
END $$;

-- text + text concatenates, as SQL Server's + between texts (a chain of columns alone keeps +).
CREATE OR REPLACE FUNCTION suma_texto(a text, b text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT a || b $$;
DO $$ BEGIN
    CREATE OPERATOR + (LEFTARG = text, RIGHTARG = text, FUNCTION = suma_texto);
EXCEPTION WHEN duplicate_function THEN NULL;
END $$;

-- LEN ignores trailing blanks.
CREATE OR REPLACE FUNCTION len(s text) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$ SELECT length(rtrim(s, ' ')) $$;

-- DATALENGTH: bytes of a varchar (one a character).
CREATE OR REPLACE FUNCTION datalength(s text) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$ SELECT length(s) $$;

-- CHARINDEX(sub, text[, start]): 1-based, 0 when absent, letter case ignored.
CREATE OR REPLACE FUNCTION charindex(sub text, s text, inicio integer) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN sub IS NULL OR s IS NULL OR inicio IS NULL THEN NULL
        WHEN sub = '' THEN 0
        WHEN greatest(inicio, 1) > length(s) THEN 0
        ELSE coalesce(nullif(strpos(lower(substr(s COLLATE cs_as, greatest(inicio, 1))), lower(sub COLLATE cs_as)), 0)
                      + greatest(inicio, 1) - 1, 0)
    END $$;
CREATE OR REPLACE FUNCTION charindex(sub text, s text) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$ SELECT charindex(sub, s, 1) $$;

CREATE OR REPLACE FUNCTION replicate(s text, n integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN n < 0 THEN NULL ELSE repeat(s, n) END $$;

CREATE OR REPLACE FUNCTION space(n integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN n < 0 THEN NULL ELSE repeat(' ', n) END $$;

-- STR(x[, length[, decimals]]): right-aligned, decimals give way first, asterisks when the
-- whole part does not fit.
CREATE OR REPLACE FUNCTION str(x double precision, largo integer DEFAULT 10, decimales integer DEFAULT 0)
    RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d integer := least(greatest(decimales, 0), 16);
    t text;
BEGIN
    IF x IS NULL OR largo IS NULL OR largo < 1 THEN RETURN NULL; END IF;
    WHILE d >= 0 LOOP
        t := trim(to_char(round(x::numeric, d), 'FM999999999999999990' || CASE WHEN d > 0 THEN '.' || repeat('0', d) ELSE '' END));
        IF length(t) <= largo THEN RETURN lpad(t, largo, ' '); END IF;
        d := d - 1;
    END LOOP;
    RETURN repeat('*', largo);
END $$;

-- Date parts by SQL Server's names ('day', 'month', ... as the translation writes them). The
-- result keeps to SQL Server's datetime range (years 1753 to 9999): outside it, its overflow.
CREATE OR REPLACE FUNCTION dateadd(parte text, n numeric, f timestamp) RETURNS timestamp
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    r timestamp;
BEGIN
    IF f IS NULL OR n IS NULL THEN RETURN NULL; END IF;
    r := f + CASE lower(parte)
        WHEN 'year' THEN make_interval(years => trunc(n)::integer)
        WHEN 'quarter' THEN make_interval(months => 3 * trunc(n)::integer)
        WHEN 'month' THEN make_interval(months => trunc(n)::integer)
        WHEN 'week' THEN make_interval(weeks => trunc(n)::integer)
        WHEN 'day' THEN make_interval(days => trunc(n)::integer)
        WHEN 'dayofyear' THEN make_interval(days => trunc(n)::integer)
        WHEN 'weekday' THEN make_interval(days => trunc(n)::integer)
        WHEN 'hour' THEN make_interval(hours => trunc(n)::integer)
        WHEN 'minute' THEN make_interval(mins => trunc(n)::integer)
        WHEN 'second' THEN make_interval(secs => trunc(n))
        WHEN 'millisecond' THEN make_interval(secs => trunc(n) / 1000)
    END;
    IF r < timestamp '1753-01-01' OR r >= timestamp '10000-01-01' THEN
        RAISE EXCEPTION 'Adding a value to a ''datetime'' column caused an overflow.' USING ERRCODE = '22008';
    END IF;
    RETURN r;
END $$;

-- DATEDIFF counts the boundaries crossed, as SQL Server does.
CREATE OR REPLACE FUNCTION datediff(parte text, a timestamp, b timestamp) RETURNS bigint
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE lower(parte)
        WHEN 'year' THEN extract(year FROM b)::bigint - extract(year FROM a)::bigint
        WHEN 'quarter' THEN (extract(year FROM b)::bigint * 4 + extract(quarter FROM b)::bigint)
                          - (extract(year FROM a)::bigint * 4 + extract(quarter FROM a)::bigint)
        WHEN 'month' THEN (extract(year FROM b)::bigint * 12 + extract(month FROM b)::bigint)
                        - (extract(year FROM a)::bigint * 12 + extract(month FROM a)::bigint)
        WHEN 'day' THEN (b::date - a::date)::bigint
        WHEN 'dayofyear' THEN (b::date - a::date)::bigint
        WHEN 'weekday' THEN (b::date - a::date)::bigint
        WHEN 'week' THEN floor((b::date - date '2000-01-02') / 7.0)::bigint
                       - floor((a::date - date '2000-01-02') / 7.0)::bigint
        WHEN 'hour' THEN (extract(epoch FROM date_trunc('hour', b)) - extract(epoch FROM date_trunc('hour', a)))::bigint / 3600
        WHEN 'minute' THEN (extract(epoch FROM date_trunc('minute', b)) - extract(epoch FROM date_trunc('minute', a)))::bigint / 60
        WHEN 'second' THEN (extract(epoch FROM date_trunc('second', b)) - extract(epoch FROM date_trunc('second', a)))::bigint
        WHEN 'millisecond' THEN (extract(epoch FROM (b - a)) * 1000)::bigint
    END $$;

CREATE OR REPLACE FUNCTION datepart(parte text, f timestamp) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE lower(parte)
        WHEN 'year' THEN extract(year FROM f)
        WHEN 'quarter' THEN extract(quarter FROM f)
        WHEN 'month' THEN extract(month FROM f)
        WHEN 'dayofyear' THEN extract(doy FROM f)
        WHEN 'day' THEN extract(day FROM f)
        WHEN 'week' THEN (extract(doy FROM f)::integer + extract(dow FROM date_trunc('year', f))::integer - 1) / 7 + 1
        WHEN 'weekday' THEN extract(dow FROM f) + 1
        WHEN 'hour' THEN extract(hour FROM f)
        WHEN 'minute' THEN extract(minute FROM f)
        WHEN 'second' THEN floor(extract(second FROM f))
        WHEN 'millisecond' THEN floor(extract(milliseconds FROM f))::integer % 1000
    END::integer $$;

CREATE OR REPLACE FUNCTION year(f timestamp) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$ SELECT extract(year FROM f)::integer $$;
CREATE OR REPLACE FUNCTION month(f timestamp) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$ SELECT extract(month FROM f)::integer $$;
CREATE OR REPLACE FUNCTION day(f timestamp) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$ SELECT extract(day FROM f)::integer $$;

CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp
    LANGUAGE sql STABLE AS $$ SELECT LOCALTIMESTAMP $$;

-- The database's own function: the date without its time.
CREATE OR REPLACE FUNCTION fn_solo_fecha(f timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('day', f) $$;

-- A text compared with a number converts to a number, as SQL Server does (an empty text is 0,
-- a text that is no number an error): CUENTA = 2110100, IDLISTA = 2.
CREATE OR REPLACE FUNCTION numero_de_texto(s text) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN btrim(s) = '' THEN 0 ELSE btrim(s)::numeric END $$;
DO $$
DECLARE
    tipo text;
    i integer;
    operadores constant text[] := ARRAY['=', '<>', '<', '<=', '>', '>='];
    nombres constant text[] := ARRAY['igual', 'distinto', 'menor', 'menor_igual', 'mayor', 'mayor_igual'];
BEGIN
    FOREACH tipo IN ARRAY ARRAY['bpchar', 'text'] LOOP
        FOR i IN 1 .. 6 LOOP
            EXECUTE format('CREATE OR REPLACE FUNCTION %s_%s_numero(a %s, b numeric) RETURNS boolean '
                           'LANGUAGE sql IMMUTABLE AS $f$ SELECT numero_de_texto(a) %s b $f$',
                           tipo, nombres[i], tipo, operadores[i]);
            EXECUTE format('CREATE OR REPLACE FUNCTION numero_%s_%s(a numeric, b %s) RETURNS boolean '
                           'LANGUAGE sql IMMUTABLE AS $f$ SELECT a %s numero_de_texto(b) $f$',
                           nombres[i], tipo, tipo, operadores[i]);
            BEGIN
                EXECUTE format('CREATE OPERATOR %s (LEFTARG = %s, RIGHTARG = numeric, FUNCTION = %s_%s_numero)',
                               operadores[i], tipo, tipo, nombres[i]);
                EXECUTE format('CREATE OPERATOR %s (LEFTARG = numeric, RIGHTARG = %s, FUNCTION = numero_%s_%s)',
                               operadores[i], tipo, nombres[i], tipo);
            EXCEPTION WHEN duplicate_function THEN NULL;
            END;
        END LOOP;
    END LOOP;
END $$;

-- LTRIM and RTRIM of a number work on its text, as SQL Server converts it.
CREATE OR REPLACE FUNCTION ltrim(n numeric) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT ltrim(n::text) $$;
CREATE OR REPLACE FUNCTION rtrim(n numeric) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT rtrim(n::text) $$;

-- Trimming or changing the case of a text column keeps its kind: the result still compares
-- ignoring trailing blanks (LTRIM(RTRIM(NROLOTE)) = 'L1 ').
CREATE OR REPLACE FUNCTION ltrim(s bpchar) RETURNS bpchar
    LANGUAGE sql IMMUTABLE AS $$ SELECT ltrim(s::text)::bpchar $$;
CREATE OR REPLACE FUNCTION rtrim(s bpchar) RETURNS bpchar
    LANGUAGE sql IMMUTABLE AS $$ SELECT rtrim(s::text)::bpchar $$;
CREATE OR REPLACE FUNCTION upper(s bpchar) RETURNS bpchar
    LANGUAGE sql IMMUTABLE AS $$ SELECT upper(s::text)::bpchar $$;
CREATE OR REPLACE FUNCTION lower(s bpchar) RETURNS bpchar
    LANGUAGE sql IMMUTABLE AS $$ SELECT lower(s::text)::bpchar $$;

-- The declared length of a text column: bpchar columns carry it in their length check.
-- (From the catalogue, as information_schema.columns gives it, and only the checks that name the
-- column: that view and every check's text cost tens of milliseconds a column. PL/pgSQL keeps
-- its plans for the session, where a SQL function plans again at each call.)
CREATE OR REPLACE FUNCTION largo_declarado(tabla text, columna text) RETURNS integer
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce(
        (SELECT information_schema._pg_char_max_length(information_schema._pg_truetypid(a.*, y.*),
                                                        information_schema._pg_truetypmod(a.*, y.*))::integer
           FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_type y ON y.oid = a.atttypid
          WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'v', 'f', 'p')
            AND NOT pg_is_other_temp_schema(c.relnamespace)
            AND (pg_has_role(c.relowner, 'USAGE') OR has_column_privilege(c.oid, a.attnum, 'SELECT, INSERT, UPDATE, REFERENCES'))
            AND lower(c.relname) = lower(tabla) AND lower(a.attname) = lower(columna) LIMIT 1),
        (SELECT substring(pg_get_constraintdef(x.oid) COLLATE "C"
                          FROM '^CHECK \(cabe_texto\(\(?"?' || lower(columna COLLATE "C") || '"?\)?(?:::text)?, (\d+)\)\)$')::integer
           FROM (SELECT k.oid FROM pg_constraint k JOIN pg_class t ON t.oid = k.conrelid
                   JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = ANY (k.conkey) AND lower(a.attname) = lower(columna)
                  WHERE k.contype = 'c' AND lower(t.relname) = lower(tabla COLLATE "C")
                 OFFSET 0) x  -- (the column's checks first: a check's text is dear)
          WHERE substring(pg_get_constraintdef(x.oid) COLLATE "C"
                          FROM '^CHECK \(cabe_texto\(\(?"?' || lower(columna COLLATE "C") || '"?\)?(?:::text)?, (\d+)\)\)$') IS NOT NULL
          LIMIT 1));
END $$;
