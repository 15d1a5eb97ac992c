-- What the server itself enforces when each desk user logs in as a role of their own: the
-- login roles are "<database>.<USER>", members of the NOLOGIN groups "<database>_cajeros",
-- "<database>_supervisores" and "<database>_administradores" (each group a member of the one
-- below it). The creation command makes the roles and runs zq_protege_tablas(); a database
-- without those groups (one login for everything) is left as it was.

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

-- Whether this database was given its groups.
CREATE OR REPLACE FUNCTION zq_hay_grupos() RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = zq_nombre_grupo('cajeros')) $$;

-- Whether a role belongs to a group of this database. Checked against the login itself, also
-- inside functions that run with their owner's rights.
CREATE OR REPLACE FUNCTION zq_rol_en_grupo(rol text, grupo text) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = rol)
       AND EXISTS (SELECT 1 FROM pg_roles WHERE rolname = zq_nombre_grupo(grupo))
       AND pg_has_role(rol::name, zq_nombre_grupo(grupo)::name, 'MEMBER')
$$;

CREATE OR REPLACE FUNCTION zq_en_grupo(grupo text) RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT zq_rol_en_grupo(session_user::text, grupo) $$;

-- A row's user is this session's desk user (letter case and outer blanks ignored).
CREATE OR REPLACE FUNCTION zq_es_usuario_sesion(usuario text) RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT upper(btrim(coalesce(usuario, ''))) = upper(zq_usuario_sesion()) $$;

-- Settings that say where the desk sends secrets or whom it trusts: service addresses, key and
-- certificate paths, the terminal's token, mail accounts, the product service's key, the
-- replication and central servers and the approval key's constant. Administrators alone write them.
CREATE OR REPLACE FUNCTION zq_clave_protegida(clave text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$
    -- Under "C": the column's own collation ignores case but refuses LIKE.
    SELECT v IN ('WSAA_URL', 'WSFE_URL', 'WSFE_CUIT', 'RUTA_CRT', 'RUTA_CRT_2', 'RUTA_ARCHIVOPRIVADA',
                 'RUTA_ARCHIVOPRIVADA_2', 'PC_EFC2', 'RUTACERTIFICADOAUTCERTIFICANTEFE', 'RUTA_FORMULARIOS_EFACTURA',
                 'SAT_SERVIDOR', 'URLRENTAS', 'PASSWORDRENTAS', 'POINT_TOKEN', 'POINT_URL',
                 'WS_PRODUCTINFO_URL', 'WS_PRODUCTINFO_API_KEY', 'WS_IMAGEN_CODIGOBARRA_URL',
                 'GRP_SERVER', 'GRP_BASE', 'GRP_USER', 'GRP_TIPOS', 'CONSTANTEAUTORIZACION', 'SS_CONFIDENCIALIDAD')
        OR v LIKE 'EMAIL\_%' OR v LIKE 'TPV\_%' OR v LIKE 'GRSERVER%' OR v LIKE 'GRPASS%' OR v LIKE 'GRUSER%'
    FROM (SELECT upper(btrim(coalesce(clave, ''))) COLLATE "C" AS v) AS x
$$;

-- The manual approval key of a PIN ("PIN: gggg-hhhh"): for each of the four places the
-- distance of the group's digit to the constant's, the second group first.
CREATE OR REPLACE FUNCTION zq_clave_autorizacion(pin text, constante text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    g1 text := substr(coalesce(pin, ''), 6, 4);
    g2 text := substr(coalesce(pin, ''), 11, 4);
    r1 text := '';
    r2 text := '';
    i integer;
    digitos CONSTANT text := '0123456789';
BEGIN
    FOR i IN 1..4 LOOP
        r2 := r2 || abs(coalesce(nullif(strpos(digitos, substr(g2, i, 1)), 0) - 1, 0)
                        - coalesce(nullif(strpos(digitos, substr(constante, i, 1)), 0) - 1, 0))::text;
        r1 := r1 || abs(coalesce(nullif(strpos(digitos, substr(g1, i, 1)), 0) - 1, 0)
                        - coalesce(nullif(strpos(digitos, substr(constante, i, 1)), 0) - 1, 0))::text;
    END LOOP;
    RETURN r2 || '-' || r1;
END $$;

-- A request not yet answered from another station by a user the table knows.
CREATE OR REPLACE FUNCTION zq_clavepin_sin_responder(autorizado integer, usuario text) RETURNS boolean
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN autorizado IS NULL OR autorizado <> 1 OR usuario IS NULL
        OR NOT EXISTS (SELECT 1 FROM TA_USUARIOS u WHERE btrim(u.NOMBRE::text) = btrim(usuario));
END $$;

-- The approval functions of the document's key, before requests had an id of their own.
DROP FUNCTION IF EXISTS zq_autoriza_clavepin(text, text, text, text, text, text, text);
DROP FUNCTION IF EXISTS zq_autoriza_clavepin_manual(text, text, text, text, text, text, text, text, text);

-- A supervisor's approval of a request, known by its id (one exception of it when the article
-- and the motive are given): only a member of the supervisors' group may give it; the approver
-- is the session's own user. A request already taken by a save is not approved again. The
-- number of request rows approved.
CREATE OR REPLACE FUNCTION zq_autoriza_clavepin(p_idsolicitud text, p_idarticulo text DEFAULT NULL, p_motivo text DEFAULT NULL,
                                                p_fecha text DEFAULT NULL, p_hora text DEFAULT NULL,
                                                p_mensaje text DEFAULT 'AUTORIZADO') RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    n integer;
BEGIN
    IF zq_hay_grupos() AND NOT zq_en_grupo('supervisores') THEN
        RAISE EXCEPTION 'El usuario % no es supervisor: no puede autorizar.', zq_usuario_sesion()
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    UPDATE MA_CLAVEPIN
       SET USUARIO = zq_usuario_sesion(), FECHA = coalesce(p_fecha, to_char(now(), 'DD/MM/YY')),
           HORA = coalesce(p_hora, to_char(now(), 'HH24:MI')), AUTORIZADO = 1, MENSAJE_2 = p_mensaje
     WHERE btrim(coalesce(p_idsolicitud, '')) <> '' AND IDSOLICITUD = p_idsolicitud::bpchar
       AND (p_idarticulo IS NULL OR IDARTICULO = p_idarticulo::bpchar) AND (p_motivo IS NULL OR MOTIVO = p_motivo::bpchar)
       AND coalesce(CONSUMIDA, 0) = 0 AND zq_clavepin_sin_responder(AUTORIZADO, USUARIO::text);
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- The manual key road: the supervisor's ID and the key of the PIN the desk shows, for one
-- exception of the request. The approver must be a supervisor (a member of the group when the
-- database has groups); every try is written to the audit rows, which no clerk may change. The
-- number of request rows approved, or -1 when the key or the approver is refused.
CREATE OR REPLACE FUNCTION zq_autoriza_clavepin_manual(p_idsolicitud text, p_tc text, p_idcomprobante text, p_idarticulo text,
                                                       p_motivo text, p_id_aprobador text, p_pin text, p_clave text,
                                                       p_fecha text, p_hora text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    aprobador text;
    constante text;
    valida boolean;
    n integer := 0;
BEGIN
    SELECT btrim(NOMBRE::text) INTO aprobador FROM TA_USUARIOS
     WHERE btrim(ID::text) = btrim(coalesce(p_id_aprobador, '')) AND (ESGRUPO = 0 OR ESGRUPO IS NULL) LIMIT 1;
    SELECT btrim(VALOR::text) INTO constante FROM TA_CONFIGURACION WHERE CLAVE = 'CONSTANTEAUTORIZACION'::bpchar LIMIT 1;
    IF constante IS NULL OR constante = '' THEN constante := '4817'; END IF;
    valida := aprobador IS NOT NULL AND aprobador <> ''
              AND upper(coalesce(p_clave, '')) = upper(zq_clave_autorizacion(p_pin, constante))
              AND (NOT zq_hay_grupos() OR zq_rol_en_grupo(current_database() || '.' || upper(aprobador), 'supervisores'));
    IF valida THEN
        UPDATE MA_CLAVEPIN
           SET USUARIO = aprobador, FECHA = p_fecha, HORA = p_hora, AUTORIZADO = 1, MENSAJE_2 = 'AUTORIZACION MANUAL'
         WHERE btrim(coalesce(p_idsolicitud, '')) <> '' AND IDSOLICITUD = p_idsolicitud::bpchar
           AND IDARTICULO = p_idarticulo::bpchar AND MOTIVO = p_motivo::bpchar
           AND coalesce(CONSUMIDA, 0) = 0 AND zq_clavepin_sin_responder(AUTORIZADO, USUARIO::text);
        GET DIAGNOSTICS n = ROW_COUNT;
    END IF;
    INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER,
                                   PROCESO, PROCESOLOTE, CUENTA)
    VALUES (left(coalesce(p_tc, ''), 4), left(coalesce(p_idcomprobante, ''), 30), 0, CASE WHEN valida THEN 'M' ELSE 'ER' END,
            left(coalesce(p_fecha, '') || ' ' || coalesce(p_hora, ''), 30), left(zq_usuario_sesion(), 50),
            left(coalesce(inet_client_addr()::text, ''), 50),
            left('Clave manual ' || CASE WHEN valida THEN 'aceptada' ELSE 'rechazada' END || ', solicitud '
                 || btrim(coalesce(p_idsolicitud, '')) || ', motivo ' || btrim(coalesce(p_motivo, '')) || ', aprobador '
                 || coalesce(aprobador, '(ID ' || coalesce(p_id_aprobador, '') || ')'), 255),
            'Autorizacion manual', '', '');
    RETURN CASE WHEN valida THEN n ELSE -1 END;
END $$;

-- A request from a desk login carries who asked and when by the server's own account, so that
-- its validity and who may take it cannot be written in.
CREATE OR REPLACE FUNCTION zq_guarda_solicitud() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF zq_en_grupo('cajeros') THEN
        NEW.SOLICITANTE := zq_usuario_sesion();
        NEW.SOLICITADA := localtimestamp;
        NEW.CONSUMIDA := 0;
    END IF;
    RETURN NEW;
END $$;

-- A desk login (a member of the clerks' group, administrators included) may rewrite or remove
-- only the open edit entry ("IN") of its own user; a closed audit row stays as written.
CREATE OR REPLACE FUNCTION zq_guarda_auditoria() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF zq_en_grupo('cajeros')
       AND NOT (btrim(coalesce(OLD.TIPO_ACCION::text, '')) = 'IN' AND zq_es_usuario_sesion(OLD.USUARIO::text)
                AND (TG_OP = 'DELETE'
                     OR (btrim(coalesce(NEW.TIPO_ACCION::text, '')) = 'IN' AND zq_es_usuario_sesion(NEW.USUARIO::text)))) THEN
        RAISE EXCEPTION 'Una fila de auditoría cerrada, o de otro usuario, no se cambia ni se borra.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
END $$;

-- A protected setting is written by administrators alone.
CREATE OR REPLACE FUNCTION zq_guarda_configuracion() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF zq_en_grupo('cajeros') AND NOT zq_en_grupo('administradores') THEN
        IF TG_OP <> 'INSERT' AND zq_clave_protegida(OLD.CLAVE::text) THEN
            RAISE EXCEPTION 'Sólo un administrador cambia el ajuste "%".', btrim(OLD.CLAVE::text)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF TG_OP <> 'DELETE' AND zq_clave_protegida(NEW.CLAVE::text) THEN
            RAISE EXCEPTION 'Sólo un administrador cambia el ajuste "%".', btrim(NEW.CLAVE::text)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
END $$;

-- A document the tax authority authorised (its CAE stored) is removed by administrators alone:
-- a clerk's login may annul and modify what it saves and remove what was never authorised (a
-- refused or, once the query settles it, an uncertain one), but not an authorised voucher.
CREATE OR REPLACE FUNCTION zq_documento_autorizado(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM V_MV_CPTE_ELECTRONICOS e
                    WHERE e.TC = p_tc::bpchar AND e.IDCOMPROBANTE = p_idcomprobante::bpchar AND btrim(coalesce(e.CAE::text, '')) <> '');
END $$;

CREATE OR REPLACE FUNCTION zq_guarda_autorizado() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    autorizado boolean;
BEGIN
    IF zq_en_grupo('cajeros') AND NOT zq_en_grupo('administradores') THEN
        -- The authorisation row is guarded by its own CAE (a refused answer's row is not); a
        -- header or line row by its document's, and then only against removal or a new key.
        IF TG_TABLE_NAME = 'v_mv_cpte_electronicos' THEN
            autorizado := btrim(coalesce(to_jsonb(OLD) ->> 'cae', '')) <> '';
        ELSIF TG_OP = 'UPDATE' AND NEW.TC = OLD.TC AND NEW.IDCOMPROBANTE = OLD.IDCOMPROBANTE THEN
            autorizado := false;
        ELSE
            autorizado := zq_documento_autorizado(OLD.TC::text, OLD.IDCOMPROBANTE::text);
        END IF;
        IF autorizado THEN
            RAISE EXCEPTION 'El comprobante % % tiene CAE otorgado: sólo un administrador lo borra o lo cambia.',
                btrim(OLD.TC::text), btrim(OLD.IDCOMPROBANTE::text)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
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
-- (an approval request is a row policy: the owner and superusers are not subject to it). Run
-- again, it puts them back as written here.
CREATE OR REPLACE FUNCTION zq_protege_tablas() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    area name;
BEGIN
    DROP TRIGGER IF EXISTS zq_guarda ON V_MV_CPTEACCIONES;
    CREATE TRIGGER zq_guarda BEFORE UPDATE OR DELETE ON V_MV_CPTEACCIONES
        FOR EACH ROW EXECUTE FUNCTION zq_guarda_auditoria();
    DROP TRIGGER IF EXISTS zq_guarda ON TA_CONFIGURACION;
    CREATE TRIGGER zq_guarda BEFORE INSERT OR UPDATE OR DELETE ON TA_CONFIGURACION
        FOR EACH ROW EXECUTE FUNCTION zq_guarda_configuracion();

    -- An authorised document's header, lines and authorisation.
    DROP TRIGGER IF EXISTS zq_guarda_autorizado ON V_MV_CPTE;
    CREATE TRIGGER zq_guarda_autorizado BEFORE DELETE OR UPDATE OF TC, IDCOMPROBANTE ON V_MV_CPTE
        FOR EACH ROW EXECUTE FUNCTION zq_guarda_autorizado();
    DROP TRIGGER IF EXISTS zq_guarda_autorizado ON V_MV_CPTEINSUMOS;
    CREATE TRIGGER zq_guarda_autorizado BEFORE DELETE OR UPDATE OF TC, IDCOMPROBANTE ON V_MV_CPTEINSUMOS
        FOR EACH ROW EXECUTE FUNCTION zq_guarda_autorizado();
    DROP TRIGGER IF EXISTS zq_guarda_autorizado ON V_MV_CPTE_ELECTRONICOS;
    CREATE TRIGGER zq_guarda_autorizado BEFORE DELETE OR UPDATE ON V_MV_CPTE_ELECTRONICOS
        FOR EACH ROW EXECUTE FUNCTION zq_guarda_autorizado();

    -- Approval requests: a desk asks, withdraws and takes its own; an approval comes only through
    -- the functions.
    DROP TRIGGER IF EXISTS zq_guarda ON MA_CLAVEPIN;
    CREATE TRIGGER zq_guarda BEFORE INSERT ON MA_CLAVEPIN FOR EACH ROW EXECUTE FUNCTION zq_guarda_solicitud();
    ALTER TABLE MA_CLAVEPIN ENABLE ROW LEVEL SECURITY;
    DROP POLICY IF EXISTS zq_lee ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_pide ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_retira ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_cambia ON MA_CLAVEPIN;
    DROP POLICY IF EXISTS zq_consume ON MA_CLAVEPIN;
    CREATE POLICY zq_lee ON MA_CLAVEPIN FOR SELECT USING (true);
    -- The one approval a desk writes itself: the record of a credit excess the settings let
    -- through, in the clerk's own name.
    CREATE POLICY zq_pide ON MA_CLAVEPIN FOR INSERT WITH CHECK (
        AUTORIZADO IS NULL OR AUTORIZADO <> 1
        OR (btrim(MOTIVO::text) = '02' AND zq_es_usuario_sesion(USUARIO::text)
            AND MENSAJE_2::text = chr(160) || 'La configuracion del sistema lo autoriza automaticamente'));
    -- A desk withdraws its own requests; a stored document keeps its approvals as the record of
    -- who gave them, and a request a save took stays as that save's.
    CREATE POLICY zq_retira ON MA_CLAVEPIN FOR DELETE USING (
        zq_en_grupo('administradores')
        OR (zq_es_usuario_sesion(SOLICITANTE::text) AND coalesce(CONSUMIDA, 0) = 0
            AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = MA_CLAVEPIN.TC AND c.IDCOMPROBANTE = MA_CLAVEPIN.IDCOMPROBANTE)));
    CREATE POLICY zq_cambia ON MA_CLAVEPIN FOR UPDATE
        USING (zq_en_grupo('administradores')) WITH CHECK (zq_en_grupo('administradores'));
    -- The save that commits takes its own approved request, once (its one writable column).
    CREATE POLICY zq_consume ON MA_CLAVEPIN FOR UPDATE
        USING (AUTORIZADO = 1 AND coalesce(CONSUMIDA, 0) = 0 AND zq_es_usuario_sesion(SOLICITANTE::text))
        WITH CHECK (AUTORIZADO = 1 AND CONSUMIDA = 1 AND zq_es_usuario_sesion(SOLICITANTE::text));

    -- Each further area of guards (a later file of schema/pg/) puts its own in place through a
    -- function of its own named zq_protege_<area>(), in name order.
    FOR area IN SELECT p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
                 WHERE n.nspname = current_schema() AND p.proname LIKE 'zq\_protege\_%' AND p.proname <> 'zq_protege_tablas'
                   AND p.pronargs = 0
                 ORDER BY p.proname LOOP
        EXECUTE format('SELECT %I()', area);
    END LOOP;
END $$;
