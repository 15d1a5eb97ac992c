-- SQL Server functions, operators and collations that the program's translated SQL uses on
-- PostgreSQL, with SQL Server's meaning. Dates are timestamp; texts are text/varchar.

-- Text comparisons that ignore case (and accents, for CI_AI), as SQL Server's collations.
CREATE COLLATION IF NOT EXISTS ci_as (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
CREATE COLLATION IF NOT EXISTS ci_ai (provider = icu, locale = 'und-u-ks-level1', deterministic = false);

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
        ELSE coalesce(nullif(strpos(lower(substr(s, greatest(inicio, 1))), lower(sub)), 0)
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

-- Date parts by SQL Server's names ('day', 'month', ... as the translation writes them).
CREATE OR REPLACE FUNCTION dateadd(parte text, n numeric, f timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE AS $$
    SELECT f + CASE lower(parte)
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
