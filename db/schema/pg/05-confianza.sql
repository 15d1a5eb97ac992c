-- What the server itself enforces when each desk user logs in as a role of their own: the
-- login roles are "<database>.<USER>", members of the NOLOGIN groups "<database>_cajeros",
-- "<database>_supervisores" and "<database>_administradores" (each group a member of the one
-- below it). The creation command makes the roles and runs zq_protege_tablas(); a database
-- without those groups (one login for everything) is left as it was.

-- The server's own time for what its functions write or weigh for rights (when a request was
-- asked, its PIN issued, its rows fixed, a manual key typed, an audit row's time): the company's
-- local time, in the zone of the session that ran these scripts (the owner's or an
-- administrator's), written into the functions' bodies here, so that no later session's
-- TimeZone moves it. zq_ahora() is the transaction's start, zq_reloj() the clock's now.
DO $$
DECLARE
    zona text := current_setting('TimeZone');
BEGIN
    EXECUTE format('CREATE OR REPLACE FUNCTION zq_zona() RETURNS text LANGUAGE sql STABLE AS $f$ SELECT %L::text $f$', zona);
    EXECUTE format('CREATE OR REPLACE FUNCTION zq_ahora() RETURNS timestamp LANGUAGE sql STABLE '
                   'AS $f$ SELECT pg_catalog.timezone(%L::text, pg_catalog.now()) $f$', zona);
    EXECUTE format('CREATE OR REPLACE FUNCTION zq_reloj() RETURNS timestamp LANGUAGE sql VOLATILE '
                   'AS $f$ SELECT pg_catalog.timezone(%L::text, pg_catalog.clock_timestamp()) $f$', zona);
END $$;

-- The desk user of this session: the login role's name without its database prefix.
CREATE OR REPLACE FUNCTION zq_usuario_sesion() RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN left(session_user::text, length(current_database()) + 1) = current_database() || '.'
                THEN substr(session_user::text, length(current_database()) + 2)
                ELSE session_user::text END
$$;

-- The group role of this database ("cajeros", "supervisores", "administradores").
CREATE OR REPLACE FUNCTION zq_nombre_grupo(grupo text) RETURNS text
    LANGUAGE sql STABLE AS $$ SELECT current_database() || '_' || grupo $$;

-- Whether a role of that very name exists. (The catalogue's own look-up: a query of pg_roles is
-- planned at every call, and a desk asks at each connection and each road. A name longer than a
-- role's can't be one.)
CREATE OR REPLACE FUNCTION zq_existe_rol(rol text) RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT coalesce(octet_length(rol) <= 63 AND to_regrole(quote_ident(rol)) IS NOT NULL, false) $$;

-- Whether this database was given its groups.
CREATE OR REPLACE FUNCTION zq_hay_grupos() RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT zq_existe_rol(zq_nombre_grupo('cajeros')) $$;

-- Whether a role belongs to a group of this database. Checked against the login itself, also
-- inside functions that run with their owner's rights.
CREATE OR REPLACE FUNCTION zq_rol_en_grupo(rol text, grupo text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT zq_existe_rol(rol) AND zq_existe_rol(zq_nombre_grupo(grupo))
       AND pg_has_role(rol::name, zq_nombre_grupo(grupo)::name, 'MEMBER')
$$;

CREATE OR REPLACE FUNCTION zq_en_grupo(grupo text) RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT zq_rol_en_grupo(session_user::text, grupo) $$;

-- The condition, for a guard trigger's WHEN, that the statement's own role is held to the desk's
-- rights: a member of the clerks' group that is no administrator (a superuser is a member of
-- every role, so it is not held). It is decided before any PL/pgSQL runs, by the server's own
-- cached role membership. The owner's functions run as the owner, so what they write is not
-- held: a road that needs a check of its own is such a function, which checks and writes.
CREATE OR REPLACE FUNCTION zq_cuando_sujeto() RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT format('(pg_has_role(current_user, %L, ''MEMBER'') AND NOT pg_has_role(current_user, %L, ''MEMBER''))',
                  zq_nombre_grupo('cajeros'), zq_nombre_grupo('administradores'))
$$;

-- The condition of the guards that hold every desk login, administrators too (a closed audit
-- row stays as written whoever logs in at a desk); the owner and the server's superusers are not.
CREATE OR REPLACE FUNCTION zq_cuando_escritorio() RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT format('(pg_has_role(current_user, %L, ''MEMBER'') AND current_setting(''is_superuser'') <> ''on'')',
                  zq_nombre_grupo('cajeros'))
$$;

-- The same, asked inside a function that runs with its caller's rights.
CREATE OR REPLACE FUNCTION zq_sujeto() RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN zq_hay_grupos()
                THEN pg_has_role(current_user, zq_nombre_grupo('cajeros'), 'MEMBER')
                     AND NOT pg_has_role(current_user, zq_nombre_grupo('administradores'), 'MEMBER')
                ELSE false END
$$;

-- A row's user is this session's desk user (letter case and outer blanks ignored).
CREATE OR REPLACE FUNCTION zq_es_usuario_sesion(usuario text) RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT upper(btrim(coalesce(usuario, ''))) = upper(zq_usuario_sesion()) $$;

-- A setting key of printable ASCII (blank to tilde): the only keys the program writes, and the
-- only ones the guards below can compare as the column does (the column's collation passes over
-- zero-width and soft-hyphen characters and takes fullwidth letters for plain ones).
CREATE OR REPLACE FUNCTION zq_clave_imprimible(clave text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$ SELECT (coalesce(clave, '') COLLATE "C") ~ '^[ -~]*$' $$;

-- Settings whose value is a secret (passwords, tokens, service keys, the approval key's
-- constant): only administrators read their rows; the desk asks for the ones it works with
-- through zq_ajuste_de_trabajo(). A key that is not printable ASCII counts as one. One
-- expression, so that the row policy that reads it takes it inline.
CREATE OR REPLACE FUNCTION zq_clave_secreta(clave text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$
    SELECT NOT zq_clave_imprimible(clave)
        OR upper(btrim(coalesce(clave, '')) COLLATE "C") IN ('CONSTANTEAUTORIZACION', 'POINT_TOKEN', 'WS_PRODUCTINFO_API_KEY', 'PASSWORDRENTAS')
        OR upper(btrim(coalesce(clave, '')) COLLATE "C") ~ '(PASSWORD|TOKEN|API_KEY|^GRPASS)'
$$;

-- Replaced by the allow-list of 06-ajustes.sql.
DROP FUNCTION IF EXISTS zq_clave_protegida(text);

-- A held login may rewrite or remove only the open edit entry ("IN") of its own user; a closed
-- audit row stays as written. The triggers' WHEN lets the open entry's own writes through (the
-- desk rewrites it at each typed line), so this runs only to refuse.
CREATE OR REPLACE FUNCTION zq_guarda_auditoria() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'Una fila de auditoría cerrada, o de otro usuario, no se cambia ni se borra.'
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- The open edit entry of the session's own user.
CREATE OR REPLACE FUNCTION zq_entrada_abierta_propia(tipo text, usuario text) RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT btrim(coalesce(tipo, '')) = 'IN' AND zq_es_usuario_sesion(usuario) $$;

-- A document the tax authority authorised (its CAE stored) is removed by administrators alone:
-- a clerk's login may annul and modify what it saves and remove what was never authorised (a
-- refused or, once the query settles it, an uncertain one), but not an authorised voucher.
CREATE OR REPLACE FUNCTION zq_documento_autorizado(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM V_MV_CPTE_ELECTRONICOS e
                    WHERE e.TC = p_tc::bpchar AND e.IDCOMPROBANTE = p_idcomprobante::bpchar AND btrim(coalesce(e.CAE::text, '')) <> '');
END $$;


-- A database made before approval requests had an id of their own gets their columns, and the
-- id joins the request's key; its old requests carry no id and so approve nothing. Nothing
-- happens on a database that has them, nor before the tables are made.
DO $$
BEGIN
    IF to_regclass('ma_clavepin') IS NOT NULL AND NOT EXISTS (
           SELECT 1 FROM information_schema.columns
            WHERE table_schema = current_schema() AND table_name = 'ma_clavepin' AND column_name = 'idsolicitud') THEN
        ALTER TABLE MA_CLAVEPIN
            ADD COLUMN IDSOLICITUD bpchar COLLATE ci_as NOT NULL DEFAULT '' CHECK (cabe_texto(IDSOLICITUD, 16)),
            ADD COLUMN SOLICITANTE bpchar COLLATE ci_as CHECK (cabe_texto(SOLICITANTE, 50)),
            ADD COLUMN IMPORTE DECIMAL(19,4),
            ADD COLUMN SOLICITADA TIMESTAMP,
            ADD COLUMN CONSUMIDA SMALLINT DEFAULT 0;
        ALTER TABLE MA_CLAVEPIN DROP CONSTRAINT IF EXISTS PK_MA_CLAVEPIN;
        ALTER TABLE MA_CLAVEPIN ADD CONSTRAINT PK_MA_CLAVEPIN
            PRIMARY KEY (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, IDSOLICITUD);
        CREATE INDEX IX_MA_CLAVEPIN_SOLICITUD ON MA_CLAVEPIN (IDSOLICITUD);
    END IF;
END $$;

-- The guards of the shared tables, put in place by the creation command once the groups exist
-- (the approval requests' in 07-autorizaciones.sql). Run again, it puts them back as written here.
CREATE OR REPLACE FUNCTION zq_protege_tablas() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    area name;
BEGIN
    DROP TRIGGER IF EXISTS zq_guarda ON V_MV_CPTEACCIONES;
    EXECUTE format('CREATE TRIGGER zq_guarda BEFORE UPDATE ON V_MV_CPTEACCIONES FOR EACH ROW WHEN (%s AND NOT '
                   '(zq_entrada_abierta_propia(OLD.TIPO_ACCION::text, OLD.USUARIO::text) AND zq_entrada_abierta_propia(NEW.TIPO_ACCION::text, NEW.USUARIO::text))) '
                   'EXECUTE FUNCTION zq_guarda_auditoria()', zq_cuando_escritorio());
    DROP TRIGGER IF EXISTS zq_guarda_borrado ON V_MV_CPTEACCIONES;
    EXECUTE format('CREATE TRIGGER zq_guarda_borrado BEFORE DELETE ON V_MV_CPTEACCIONES FOR EACH ROW WHEN (%s AND NOT '
                   'zq_entrada_abierta_propia(OLD.TIPO_ACCION::text, OLD.USUARIO::text)) EXECUTE FUNCTION zq_guarda_auditoria()',
                   zq_cuando_escritorio());

    -- Each further area of guards (a later file of schema/pg/) puts its own in place through a
    -- function of its own named zq_protege_<area>(), in name order.
    FOR area IN SELECT p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
                 WHERE n.nspname = current_schema() AND p.proname LIKE 'zq\_protege\_%' AND p.proname <> 'zq_protege_tablas'
                   AND p.pronargs = 0
                 ORDER BY p.proname LOOP
        EXECUTE format('SELECT %I()', area);
    END LOOP;
END $$;
