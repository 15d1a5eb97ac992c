-- A customer or supplier a held login adds (the eventual customer window is the desk's only road
-- that writes MA_CUENTASADIC): its sale terms are those the window gives, the settings'
-- defaults, and nothing else of what decides how it is sold to. Its credit limits, discount,
-- VAT exemptions, retentions and sellers the clerks' group may not write at all (its INSERT is
-- granted on the window's columns alone); the price list, price class, sale or purchase
-- condition and motive are checked here against the settings an administrator keeps. Logins held
-- to the desk's rights (zq_cuando_sujeto()) are held to it; the owner, the server's own logins
-- and administrators are not. Run again, every piece is put back as written here.

-- A setting of the "DATOS" group as the desk reads it, trimmed (empty when there is none).
CREATE OR REPLACE FUNCTION zq_ajuste_datos(p_clave text) RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN coalesce((SELECT btrim(c.VALOR::text) FROM TA_CONFIGURACION c
                      WHERE c.CLAVE = p_clave::bpchar AND c.GRUPO = 'DATOS'::bpchar LIMIT 1), '');
END $$;

-- A code the window fits to four characters, compared as the desk compares it: trimmed, in
-- either letter case.
CREATE OR REPLACE FUNCTION zq_mismo_codigo(a text, b text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$ SELECT upper(btrim(coalesce(a, ''))) COLLATE "C" = upper(btrim(coalesce(b, ''))) COLLATE "C" $$;

-- A purchase default as the window takes it: blank or "0" is the first code.
CREATE OR REPLACE FUNCTION zq_codigo_compra(p_clave text) RETURNS text
    LANGUAGE sql STABLE AS $$ SELECT CASE WHEN zq_ajuste_datos(p_clave) IN ('', '0') THEN '1' ELSE zq_ajuste_datos(p_clave) END $$;

CREATE OR REPLACE FUNCTION zq_guarda_cuenta_nueva() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    proveedor boolean := EXISTS (SELECT 1 FROM MA_CUENTAS m WHERE m.CODIGO = NEW.CODIGO AND upper(btrim(m.TIPOVISTA::text)) = 'PR');
    distinta text;
BEGIN
    IF proveedor THEN
        IF NOT zq_mismo_codigo(NEW.IDCOND_CPRA_VTA::text, zq_codigo_compra('CondicionCompraDefault')) THEN distinta := 'IDCOND_CPRA_VTA';
        ELSIF NOT zq_mismo_codigo(NEW.IDMOTIVOCPRA::text, zq_codigo_compra('MotivoComprasDefault')) THEN distinta := 'IDMOTIVOCPRA';
        ELSIF NOT zq_mismo_codigo(NEW.IDLISTA::text, '') THEN distinta := 'IDLISTA';
        ELSIF NOT zq_mismo_codigo(NEW.CLASE::text, '') THEN distinta := 'CLASE';
        ELSIF NOT zq_mismo_codigo(NEW.IDMOTIVOVTA::text, '') THEN distinta := 'IDMOTIVOVTA';
        END IF;
    ELSE
        IF NOT zq_mismo_codigo(NEW.IDCOND_CPRA_VTA::text, zq_ajuste_datos('CondicionVentaDefault')) THEN distinta := 'IDCOND_CPRA_VTA';
        ELSIF NOT zq_mismo_codigo(NEW.IDLISTA::text, zq_ajuste_datos('ZODU_LISTAPR')) THEN distinta := 'IDLISTA';
        ELSIF NOT zq_mismo_codigo(NEW.CLASE::text, zq_ajuste_datos('ClaseDePrecioDefault')) THEN distinta := 'CLASE';
        ELSIF NOT zq_mismo_codigo(NEW.IDMOTIVOVTA::text, zq_ajuste_datos('MotivoVentasDefault')) THEN distinta := 'IDMOTIVOVTA';
        ELSIF NOT zq_mismo_codigo(NEW.IDMOTIVOCPRA::text, '') THEN distinta := 'IDMOTIVOCPRA';
        END IF;
    END IF;
    IF distinta IS NOT NULL THEN
        RAISE EXCEPTION 'El usuario % da de alta la cuenta % con las condiciones de venta por defecto: % no es la de la configuración.',
            zq_usuario_sesion(), btrim(NEW.CODIGO::text), distinta
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE FUNCTION zq_protege_cuentas() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    DROP TRIGGER IF EXISTS zq_cuenta_nueva ON MA_CUENTASADIC;
    EXECUTE format('CREATE TRIGGER zq_cuenta_nueva BEFORE INSERT ON MA_CUENTASADIC FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_cuenta_nueva()', zq_cuando_sujeto());
END $$;
