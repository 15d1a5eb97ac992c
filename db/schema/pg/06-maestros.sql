-- The small code tables a held login adds to, and the rows it writes in a user's name. The code
-- search's direct add ("+") is offered only to a user holding the table's task, and writes a code
-- and its description alone (a sale condition its days, use and maximum; a maintenance record its
-- account; a sale or purchase motive, with it, one account row for each VAT condition copied from
-- the first motive stored): the server holds the login to the same, reading the user's tasks as
-- stored (TA_TAREAS, which only administrators write). INSERT is granted on those columns alone,
-- so every other column is the table's default, and no group updates or removes these rows (but
-- the names of the item window's codes). The item window's own codes (sections, brands, units,
-- families) and the status bar's cash box go in without a task, as the desk writes them.
-- A mail sent, and a purchase request with its lines, go in the session's own user's name; a
-- mail's state is changed only on the user's own rows. Logins held to the desk's rights
-- (zq_cuando_sujeto()) are held to it; the owner, the server's own logins and administrators are
-- not. Run again, every piece is put back as written here.

-- Whether the session's user holds a task, as the desk asks it (`tarea` and `usuario` of TA_TAREAS).
CREATE OR REPLACE FUNCTION zq_usuario_tiene_tarea(p_tarea text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM TA_TAREAS t WHERE t.USUARIO = zq_usuario_sesion()::bpchar AND t.TAREA = p_tarea::bpchar);
END $$;

-- A new code of a table the direct add writes: only by a user holding its task (TG_ARGV[0]).
CREATE OR REPLACE FUNCTION zq_guarda_alta_codigo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    -- The status bar names the desk's own cash box where it is missing.
    IF TG_TABLE_NAME = 'v_ta_cajas' THEN
        IF btrim(coalesce(to_jsonb(NEW) ->> 'descripcion', '')) COLLATE "C" = 'CAJA ' || btrim(coalesce(to_jsonb(NEW) ->> 'idcajas', '')) THEN
            RETURN NEW;
        END IF;
    END IF;
    IF NOT zq_usuario_tiene_tarea(TG_ARGV[0]) THEN
        RAISE EXCEPTION 'El usuario % no puede agregar códigos a %: no tiene la tarea %.',
            zq_usuario_sesion(), upper(TG_TABLE_NAME), TG_ARGV[0]
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

-- A sale or purchase motive added in this transaction (its account rows go with it).
CREATE OR REPLACE FUNCTION zq_marca_motivo_nuevo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM zq_marca_interna(TG_ARGV[0], upper(rtrim(to_jsonb(NEW) ->> TG_ARGV[1])));
    RETURN NULL;
END $$;

-- Two account rows alike, column by column (trailing blanks aside, a blank as none).
CREATE OR REPLACE FUNCTION zq_mismas_cuentas(a jsonb, b jsonb) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$
    SELECT NOT EXISTS (SELECT 1 FROM jsonb_each_text(a) x FULL JOIN jsonb_each_text(b) y ON y.key = x.key
                        WHERE rtrim(coalesce(x.value, '')) COLLATE "C" IS DISTINCT FROM rtrim(coalesce(y.value, '')) COLLATE "C"
                           OR x.key IS NULL OR y.key IS NULL)
$$;

-- A motive's account row (V_TA_INPUT_VENTAS, V_TA_INPUT_COMPRAS): only of a motive the same
-- transaction added, by a user holding the motives' task, with the accounts of a row of the first
-- motive stored, as the direct add copies them.
CREATE OR REPLACE FUNCTION zq_guarda_cuentas_motivo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    columna text := TG_ARGV[1];
    motivo text := to_jsonb(NEW) ->> columna;
    igual boolean;
BEGIN
    IF NOT zq_usuario_tiene_tarea('D010301') THEN
        RAISE EXCEPTION 'El usuario % no puede agregar cuentas a %: no tiene la tarea %.',
            zq_usuario_sesion(), upper(TG_TABLE_NAME), 'D010301'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT zq_hay_marca(TG_ARGV[0], upper(rtrim(coalesce(motivo, '')))) THEN
        RAISE EXCEPTION 'El usuario % no puede agregar cuentas al motivo % de %: solo las del motivo que agrega en la misma transacción.',
            zq_usuario_sesion(), btrim(coalesce(motivo, '')), upper(TG_TABLE_NAME)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %2$I t WHERE t.%1$I = (SELECT p.%1$I FROM %2$I p WHERE p.%1$I <> $1::bpchar '
                   'ORDER BY p.%1$I LIMIT 1) AND zq_mismas_cuentas(to_jsonb(t) - %1$L - ''condiva'', $2))', columna, TG_TABLE_NAME)
        USING motivo, to_jsonb(NEW) - columna - 'condiva' INTO igual;
    IF NOT igual THEN
        RAISE EXCEPTION 'El usuario % no puede dar al motivo % de % cuentas propias: un motivo nuevo lleva las del primer motivo guardado.',
            zq_usuario_sesion(), btrim(coalesce(motivo, '')), upper(TG_TABLE_NAME)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

-- A mail logged in the session's user's name; a mail's state changed only on the user's own rows,
-- and answered only by the user.
CREATE OR REPLACE FUNCTION zq_guarda_correo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_OP = 'INSERT' AND NOT zq_es_usuario_sesion(NEW.USUARIO::text) THEN
        RAISE EXCEPTION 'El usuario % no puede registrar un correo a nombre de %: solo los que envía él mismo.',
            zq_usuario_sesion(), btrim(coalesce(NEW.USUARIO::text, ''))
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'UPDATE' AND NOT zq_es_usuario_sesion(OLD.USUARIO::text) THEN
        RAISE EXCEPTION 'El usuario % no puede cambiar el estado del correo % de %: solo el de los suyos.',
            zq_usuario_sesion(), OLD.ID, btrim(coalesce(OLD.USUARIO::text, ''))
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.CONTESTADOPOR IS DISTINCT FROM OLD.CONTESTADOPOR AND NOT zq_es_usuario_sesion(NEW.CONTESTADOPOR::text) THEN
        RAISE EXCEPTION 'El usuario % no puede marcar el correo % como contestado por %.',
            zq_usuario_sesion(), OLD.ID, btrim(coalesce(NEW.CONTESTADOPOR::text, ''))
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

-- A purchase request in the session's user's name; its lines in the same name, under a request
-- the same transaction added.
CREATE OR REPLACE FUNCTION zq_guarda_solicitud_compra() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT zq_es_usuario_sesion(NEW.USUARIO::text) THEN
        RAISE EXCEPTION 'El usuario % no puede cargar la solicitud de compra % a nombre de %.',
            zq_usuario_sesion(), btrim(coalesce(NEW.NROSOLICITUD::text, '')), btrim(coalesce(NEW.USUARIO::text, ''))
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_TABLE_NAME = 'solicitudcpra' THEN
        PERFORM zq_marca_interna('SC', upper(rtrim(NEW.NROSOLICITUD::text)));
    ELSIF NOT zq_hay_marca('SC', upper(rtrim(coalesce(NEW.NROSOLICITUD::text, '')))) THEN
        RAISE EXCEPTION 'El usuario % no puede agregar líneas a la solicitud de compra %: solo a la que carga en la misma transacción.',
            zq_usuario_sesion(), btrim(coalesce(NEW.NROSOLICITUD::text, ''))
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

-- The tables of the direct add, with the task that offers it.
CREATE OR REPLACE FUNCTION zq_tablas_alta_directa() RETURNS TABLE (tabla text, tarea text)
    LANGUAGE sql IMMUTABLE AS $$
    VALUES ('ta_estados', 'D010301'), ('ta_ccosto', 'D010301'), ('ta_clasificaciones', 'D010301'), ('ta_paises', 'D010301'),
           ('ta_tipodocumento', 'D010301'), ('v_ta_bancos', 'D010301'), ('v_ta_cajas', 'D010301'), ('v_ta_categoria', 'D010301'),
           ('v_ta_cpra_vta', 'D010301'), ('v_ta_deposito', 'D010301'), ('v_ta_motivocpra', 'D010301'),
           ('v_ta_motivostock', 'D010301'), ('v_ta_motivovta', 'D010301'), ('v_ta_origen', 'D010301'), ('v_ta_tecnicos', 'D010301'),
           ('v_ma_mantenimientos', 'D010180'), ('v_ta_vendedores', 'D010160')
$$;

-- The guards of this file, put in place by zq_protege_tablas().
CREATE OR REPLACE FUNCTION zq_protege_maestros() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    sujeto text := zq_cuando_sujeto();
    t record;
BEGIN
    FOR t IN SELECT * FROM zq_tablas_alta_directa() LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS zq_alta ON %I', t.tabla);
        EXECUTE format('CREATE TRIGGER zq_alta BEFORE INSERT ON %I FOR EACH ROW WHEN (%s) EXECUTE FUNCTION zq_guarda_alta_codigo(%L)',
                       t.tabla, sujeto, t.tarea);
    END LOOP;
    DROP TRIGGER IF EXISTS zq_motivo_nuevo ON V_TA_MOTIVOVTA;
    EXECUTE format('CREATE TRIGGER zq_motivo_nuevo AFTER INSERT ON V_TA_MOTIVOVTA FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_marca_motivo_nuevo(''MV'', ''idmotivovta'')', sujeto);
    DROP TRIGGER IF EXISTS zq_motivo_nuevo ON V_TA_MOTIVOCPRA;
    EXECUTE format('CREATE TRIGGER zq_motivo_nuevo AFTER INSERT ON V_TA_MOTIVOCPRA FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_marca_motivo_nuevo(''MC'', ''idmotivocpra'')', sujeto);
    DROP TRIGGER IF EXISTS zq_alta ON V_TA_INPUT_VENTAS;
    EXECUTE format('CREATE TRIGGER zq_alta BEFORE INSERT OR UPDATE ON V_TA_INPUT_VENTAS FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_cuentas_motivo(''MV'', ''idmotivovta'')', sujeto);
    DROP TRIGGER IF EXISTS zq_alta ON V_TA_INPUT_COMPRAS;
    EXECUTE format('CREATE TRIGGER zq_alta BEFORE INSERT OR UPDATE ON V_TA_INPUT_COMPRAS FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_cuentas_motivo(''MC'', ''idmotivocpra'')', sujeto);
    DROP TRIGGER IF EXISTS zq_guarda ON V_MA_EMAILMOV;
    EXECUTE format('CREATE TRIGGER zq_guarda BEFORE INSERT OR UPDATE ON V_MA_EMAILMOV FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_correo()', sujeto);
    DROP TRIGGER IF EXISTS zq_guarda ON SOLICITUDCPRA;
    EXECUTE format('CREATE TRIGGER zq_guarda BEFORE INSERT ON SOLICITUDCPRA FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_solicitud_compra()', sujeto);
    DROP TRIGGER IF EXISTS zq_guarda ON SOLICITUDCPRADET;
    EXECUTE format('CREATE TRIGGER zq_guarda BEFORE INSERT OR UPDATE ON SOLICITUDCPRADET FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_solicitud_compra()', sujeto);
END $$;
