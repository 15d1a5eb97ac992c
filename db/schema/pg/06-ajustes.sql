-- Settings on a database with groups: every key is an administrator's to write, but the ones a
-- clerk's desk writes on its own roads, and a secret setting is read through
-- zq_ajuste_de_trabajo() only by the groups whose desk reads it. Both lists are the table of
-- rights' (src/access/PermisosGrupos.cpp, docs/postgresql.md): the creation command fills
-- ZQ_AJUSTES_GRUPOS with them when it grants the groups their rights; no group may read or
-- write it. A database given no groups has no rows there, and no guard.

CREATE TABLE IF NOT EXISTS ZQ_AJUSTES_GRUPOS (
    -- "cajeros", "supervisores" or "administradores".
    GRUPO text NOT NULL,
    -- The key in capitals, as GrabaDfg stores it: <USUARIO> stands for the session's own desk
    -- user, <N> for a number, <TEXTO> for any text.
    CLAVE text NOT NULL,
    -- SELECT: the secret is read through zq_ajuste_de_trabajo(); INSERT: the key is added, or its
    -- blank row filled, where no row of it (in any group) holds a value; UPDATE, DELETE: its row
    -- is changed or removed.
    DERECHO text NOT NULL,
    -- The only value the row may take (and then no auxiliary value); null for any.
    VALOR text,
    CONSTRAINT PK_ZQ_AJUSTES_GRUPOS PRIMARY KEY (GRUPO, CLAVE, DERECHO)
);

-- A text as a regular expression that matches it alone (every sign but < and > escaped).
CREATE OR REPLACE FUNCTION zq_literal_regex(t text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_replace(t COLLATE "C", '([^A-Za-z0-9<>])', '\\\1', 'g') $$;

-- The regular expression of a key of ZQ_AJUSTES_GRUPOS, for this session's user.
CREATE OR REPLACE FUNCTION zq_patron_ajuste(patron text) RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT '^' || replace(replace(replace(zq_literal_regex(upper(patron COLLATE "C")), '<N>', '[0-9]+'), '<TEXTO>', '.+'),
                          '<USUARIO>', zq_literal_regex(upper(zq_usuario_sesion() COLLATE "C"))) || '$'
$$;

-- The group a desk writes its settings in: "DATOS", or blank, which counts as "DATOS".
-- Compared letter by letter: a look-alike of "DATOS" is another group.
CREATE OR REPLACE FUNCTION zq_grupo_ordinario(grupo text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$ SELECT upper(btrim(coalesce(grupo, '')) COLLATE "C") IN ('', 'DATOS') $$;

-- Whether a row of ZQ_AJUSTES_GRUPOS gives a group of this session's login the right on the
-- key (letter case and trailing blanks aside, as the column compares keys; leading blanks
-- count), with the row's value and auxiliary value when the right fixes the value. A key
-- that is not printable ASCII is nobody's.
CREATE OR REPLACE FUNCTION zq_ajuste_permitido(p_clave text, p_derecho text, p_valor text DEFAULT NULL, p_aux text DEFAULT NULL)
    RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_clave text COLLATE "C";
BEGIN
    IF NOT zq_clave_imprimible(p_clave) THEN RETURN false; END IF;
    v_clave := upper(rtrim(coalesce(p_clave, '')) COLLATE "C");
    RETURN EXISTS (SELECT 1 FROM ZQ_AJUSTES_GRUPOS a
                    WHERE a.DERECHO = p_derecho AND zq_rol_en_grupo(session_user::text, a.GRUPO)
                      AND (v_clave COLLATE "C") ~ zq_patron_ajuste(a.CLAVE)
                      AND (a.VALOR IS NULL OR (btrim(coalesce(p_valor, '')) COLLATE "C" = a.VALOR COLLATE "C"
                                               AND btrim(coalesce(p_aux, '')) = '')));
END $$;

-- Whether no row of the key holds a value (a blank one holds none), but the key's row of group
-- `salvo`; keys and groups as the columns compare them.
DROP FUNCTION IF EXISTS zq_ajuste_sin_valor(bpchar, tid);
CREATE OR REPLACE FUNCTION zq_ajuste_sin_valor(p_clave bpchar, salvo bpchar DEFAULT NULL) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION c
                        WHERE c.CLAVE = p_clave AND (salvo IS NULL OR c.GRUPO <> salvo) AND btrim(coalesce(c.VALOR::text, '')) <> '');
END $$;

-- A setting written by a login held to the desk's rights, as a row of ZQ_AJUSTES_GRUPOS allows
-- it, in the ordinary group: an INSERT right adds the key, or fills its blank row, where no
-- row of it holds a value; UPDATE changes its row in place; DELETE removes it. A key renamed or
-- moved to another group is refused; a write that changes nothing is no write.
CREATE OR REPLACE FUNCTION zq_guarda_configuracion() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    permitido boolean;
BEGIN
    IF TG_OP = 'INSERT' THEN
        permitido := zq_grupo_ordinario(NEW.GRUPO::text) AND zq_ajuste_sin_valor(NEW.CLAVE)
                     AND zq_ajuste_permitido(NEW.CLAVE::text, 'INSERT', NEW.VALOR::text, NEW.VALORAUX::text);
    ELSIF TG_OP = 'UPDATE' THEN
        IF to_jsonb(NEW) = to_jsonb(OLD) THEN RETURN NEW; END IF;
        permitido := zq_grupo_ordinario(OLD.GRUPO::text) AND zq_grupo_ordinario(NEW.GRUPO::text) AND NEW.CLAVE = OLD.CLAVE
                     AND (zq_ajuste_permitido(OLD.CLAVE::text, 'UPDATE', NEW.VALOR::text, NEW.VALORAUX::text)
                          OR (btrim(coalesce(OLD.VALOR::text, '')) = '' AND zq_ajuste_sin_valor(OLD.CLAVE, OLD.GRUPO)
                              AND zq_ajuste_permitido(OLD.CLAVE::text, 'INSERT', NEW.VALOR::text, NEW.VALORAUX::text)));
    ELSE
        permitido := zq_grupo_ordinario(OLD.GRUPO::text) AND zq_ajuste_permitido(OLD.CLAVE::text, 'DELETE');
    END IF;
    IF NOT permitido THEN
        RAISE EXCEPTION 'Sólo un administrador cambia el ajuste "%".',
            btrim(CASE WHEN TG_OP = 'INSERT' THEN NEW.CLAVE ELSE OLD.CLAVE END::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
END $$;

-- Put in place by zq_protege_tablas(); run again, it puts it back as written here.
CREATE OR REPLACE FUNCTION zq_protege_ajustes() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    DROP TRIGGER IF EXISTS zq_guarda ON TA_CONFIGURACION;
    EXECUTE format('CREATE TRIGGER zq_guarda BEFORE INSERT OR UPDATE OR DELETE ON TA_CONFIGURACION FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_configuracion()', zq_cuando_sujeto());
END $$;
