-- Secrets out of the desks' reach on a database with groups: the server checks each user's
-- password against their login role, so no digest is kept in TA_USUARIOS; mail passwords live in
-- a table of the owner's, each desk reading its own user's through zq_clave_correo(); the rows of
-- secret settings are seen by administrators alone, and the desk reads the ones it works with
-- through zq_ajuste_de_trabajo() (the approval key's constant is read by no desk, only by the
-- functions of the database's owner).

-- The mail passwords of the users, by their row of TA_USUARIOS. No group has any right on it.
CREATE TABLE IF NOT EXISTS ZQ_CLAVES_CORREO (
    NOMBRE bpchar COLLATE ci_as NOT NULL,
    GRUPO bpchar COLLATE ci_as NOT NULL,
    EMAIL_PASSWORD bpchar COLLATE ci_as NOT NULL,
    CONSTRAINT PK_ZQ_CLAVES_CORREO PRIMARY KEY (NOMBRE, GRUPO)
);

-- A user's row keeps no password digest, and its mail password goes to ZQ_CLAVES_CORREO: a blank
-- one removes it there, a row written without one keeps what was there.
CREATE OR REPLACE FUNCTION zq_aparta_claves_usuario() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM ZQ_CLAVES_CORREO WHERE NOMBRE = OLD.NOMBRE AND GRUPO = OLD.GRUPO;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND (NEW.NOMBRE IS DISTINCT FROM OLD.NOMBRE OR NEW.GRUPO IS DISTINCT FROM OLD.GRUPO) THEN
        DELETE FROM ZQ_CLAVES_CORREO WHERE NOMBRE = NEW.NOMBRE AND GRUPO = NEW.GRUPO;
        UPDATE ZQ_CLAVES_CORREO SET NOMBRE = NEW.NOMBRE, GRUPO = NEW.GRUPO WHERE NOMBRE = OLD.NOMBRE AND GRUPO = OLD.GRUPO;
    END IF;
    IF NEW.EMAIL_PASSWORD IS NOT NULL THEN
        DELETE FROM ZQ_CLAVES_CORREO WHERE NOMBRE = NEW.NOMBRE AND GRUPO = NEW.GRUPO;
        IF btrim(NEW.EMAIL_PASSWORD::text) <> '' THEN
            INSERT INTO ZQ_CLAVES_CORREO (NOMBRE, GRUPO, EMAIL_PASSWORD) VALUES (NEW.NOMBRE, NEW.GRUPO, NEW.EMAIL_PASSWORD);
        END IF;
        NEW.EMAIL_PASSWORD := NULL;
    END IF;
    NEW.PASSWORD := NULL;
    RETURN NEW;
END $$;

-- The mail password of this session's user, in its stored form; null when there is none.
CREATE OR REPLACE FUNCTION zq_clave_correo() RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN (SELECT EMAIL_PASSWORD::text FROM ZQ_CLAVES_CORREO
             WHERE upper(btrim(NOMBRE::text)) = upper(zq_usuario_sesion())
             ORDER BY btrim(GRUPO::text) = '' DESC, GRUPO LIMIT 1);
END $$;

-- A secret setting a desk works with, as Cfg reads it: its first row by key, of the group asked
-- for or of any; nothing for a key that is no secret. On a database with groups, only a secret
-- the table of rights hands to a group of this session's login (ZQ_AJUSTES_GRUPOS, SELECT):
-- each group's desk reads its own, and a key no desk reads goes to nobody. The approval key's
-- constant never comes out. A database without groups has one login, which reads the rows.
CREATE OR REPLACE FUNCTION zq_ajuste_de_trabajo(p_clave text, p_grupo text DEFAULT NULL)
    RETURNS TABLE (VALOR text, VALORAUX text)
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT zq_clave_imprimible(p_clave) OR NOT zq_clave_secreta(p_clave)
       OR upper(btrim(coalesce(p_clave, '')) COLLATE "C") = 'CONSTANTEAUTORIZACION'
       OR (zq_hay_grupos() AND NOT zq_ajuste_permitido(p_clave, 'SELECT')) THEN
        RETURN;
    END IF;
    RETURN QUERY SELECT c.VALOR::text, c.VALORAUX::text FROM TA_CONFIGURACION c
                  WHERE c.CLAVE = p_clave::bpchar AND (p_grupo IS NULL OR c.GRUPO = p_grupo::bpchar)
                  ORDER BY c.GRUPO = 'DATOS'::bpchar DESC LIMIT 1;
END $$;

-- Put in place by zq_protege_tablas(); run again, it puts them back as written here.
CREATE OR REPLACE FUNCTION zq_protege_secretos() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    DROP TRIGGER IF EXISTS zq_aparta_claves ON TA_USUARIOS;
    CREATE TRIGGER zq_aparta_claves BEFORE INSERT OR UPDATE OR DELETE ON TA_USUARIOS
        FOR EACH ROW EXECUTE FUNCTION zq_aparta_claves_usuario();
    -- What the rows held until now moves out (digests are dropped: the roles hold the passwords).
    UPDATE TA_USUARIOS SET PASSWORD = NULL WHERE PASSWORD IS NOT NULL OR EMAIL_PASSWORD IS NOT NULL;

    -- Setting keys are printable ASCII. Rows written before the check keep their keys (they are
    -- taken as protected and secret), and the check holds for every key written from now on.
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ck_ta_configuracion_clave'
                      AND conrelid = 'ta_configuracion'::regclass) THEN
        IF EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE NOT zq_clave_imprimible(CLAVE::text)) THEN
            ALTER TABLE TA_CONFIGURACION ADD CONSTRAINT CK_TA_CONFIGURACION_CLAVE
                CHECK (zq_clave_imprimible(CLAVE::text)) NOT VALID;
        ELSE
            ALTER TABLE TA_CONFIGURACION ADD CONSTRAINT CK_TA_CONFIGURACION_CLAVE CHECK (zq_clave_imprimible(CLAVE::text));
        END IF;
    END IF;

    -- Secret settings' rows are seen by administrators alone, and a key that is not printable
    -- ASCII (a look-alike of another, from before the check) by no group: the owner and the
    -- functions of the owner are not subject to this. Writes are left to the settings' guard
    -- (06-ajustes.sql).
    ALTER TABLE TA_CONFIGURACION ENABLE ROW LEVEL SECURITY;
    DROP POLICY IF EXISTS zq_lee ON TA_CONFIGURACION;
    DROP POLICY IF EXISTS zq_agrega ON TA_CONFIGURACION;
    DROP POLICY IF EXISTS zq_cambia ON TA_CONFIGURACION;
    DROP POLICY IF EXISTS zq_borra ON TA_CONFIGURACION;
    EXECUTE format('CREATE POLICY zq_lee ON TA_CONFIGURACION FOR SELECT USING (zq_clave_imprimible(CLAVE::text) '
                   'AND (NOT zq_clave_secreta(CLAVE::text) OR pg_has_role(current_user, %L, ''MEMBER'')))',
                   zq_nombre_grupo('administradores'));
    CREATE POLICY zq_agrega ON TA_CONFIGURACION FOR INSERT WITH CHECK (true);
    CREATE POLICY zq_cambia ON TA_CONFIGURACION FOR UPDATE USING (true) WITH CHECK (true);
    CREATE POLICY zq_borra ON TA_CONFIGURACION FOR DELETE USING (true);
END $$;
