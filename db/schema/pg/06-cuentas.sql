-- A customer or supplier a held login adds (the eventual customer window is the desk's only road
-- that writes MA_CUENTASADIC): its sale terms are those the window gives, the settings'
-- defaults, and nothing else of what decides how it is sold to. Its credit limits, discount,
-- VAT exemptions, retentions and sellers the clerks' group may not write at all (its INSERT is
-- granted on the window's columns alone); the price list, price class, sale or purchase
-- condition and motive are checked here against the settings an administrator keeps. Logins held
-- to the desk's rights (zq_cuando_sujeto()) are held to it; the owner, the server's own logins
-- and administrators are not. Run again, every piece is put back as written here.

-- A setting as the desk reads it with the group "DATOS", which stands for any group, trimmed
-- (empty when there is none). Where several groups hold the key, the ordinary group's row, then
-- the others by name.
CREATE OR REPLACE FUNCTION zq_ajuste_datos(p_clave text) RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN coalesce((SELECT btrim(c.VALOR::text) FROM TA_CONFIGURACION c WHERE c.CLAVE = p_clave::bpchar
                      ORDER BY zq_grupo_ordinario(c.GRUPO::text) DESC, c.GRUPO LIMIT 1), '');
END $$;

-- Whether a code is the default the window takes from a setting: the desk reads the key in any
-- group and takes the first row the server gives, so the value of any row of it is (none: an
-- empty code). A purchase default (`compra`) is the first code when blank or "0". Only an
-- administrator writes a default's row, in whichever group.
CREATE OR REPLACE FUNCTION zq_es_ajuste(p_codigo text, p_clave text, compra boolean DEFAULT false) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM (SELECT btrim(coalesce(c.VALOR::text, '')) AS valor FROM TA_CONFIGURACION c
                                   WHERE c.CLAVE = p_clave::bpchar
                                  UNION ALL
                                  SELECT '' WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION c WHERE c.CLAVE = p_clave::bpchar)) v
                    WHERE zq_mismo_codigo(p_codigo, CASE WHEN compra AND v.valor IN ('', '0') THEN '1' ELSE v.valor END));
END $$;

-- A code the window fits to four characters, compared as the desk compares it: trimmed, in
-- either letter case.
CREATE OR REPLACE FUNCTION zq_mismo_codigo(a text, b text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$ SELECT upper(btrim(coalesce(a, ''))) COLLATE "C" = upper(btrim(coalesce(b, ''))) COLLATE "C" $$;

DROP FUNCTION IF EXISTS zq_codigo_compra(text);

CREATE OR REPLACE FUNCTION zq_guarda_cuenta_nueva() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    proveedor boolean := EXISTS (SELECT 1 FROM MA_CUENTAS m WHERE m.CODIGO = NEW.CODIGO AND upper(btrim(m.TIPOVISTA::text)) = 'PR');
    distinta text;
BEGIN
    -- The window adds the data of the customer or supplier it has just added: a ledger account
    -- (the cash, the sales) never gets them, since they make it a third party's to the server.
    IF NOT EXISTS (SELECT 1 FROM MA_CUENTAS m WHERE m.CODIGO = NEW.CODIGO AND upper(btrim(m.TIPOVISTA::text)) IN ('CL', 'PR')) THEN
        RAISE EXCEPTION 'El usuario % no puede dar datos de cliente o proveedor a la cuenta %: no es de un cliente ni de un proveedor.',
            zq_usuario_sesion(), btrim(NEW.CODIGO::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF proveedor THEN
        IF NOT zq_es_ajuste(NEW.IDCOND_CPRA_VTA::text, 'CondicionCompraDefault', true) THEN distinta := 'IDCOND_CPRA_VTA';
        ELSIF NOT zq_es_ajuste(NEW.IDMOTIVOCPRA::text, 'MotivoComprasDefault', true) THEN distinta := 'IDMOTIVOCPRA';
        ELSIF NOT zq_mismo_codigo(NEW.IDLISTA::text, '') THEN distinta := 'IDLISTA';
        ELSIF NOT zq_mismo_codigo(NEW.CLASE::text, '') THEN distinta := 'CLASE';
        ELSIF NOT zq_mismo_codigo(NEW.IDMOTIVOVTA::text, '') THEN distinta := 'IDMOTIVOVTA';
        END IF;
    ELSE
        IF NOT zq_es_ajuste(NEW.IDCOND_CPRA_VTA::text, 'CondicionVentaDefault') THEN distinta := 'IDCOND_CPRA_VTA';
        ELSIF NOT zq_es_ajuste(NEW.IDLISTA::text, 'ZODU_LISTAPR') THEN distinta := 'IDLISTA';
        ELSIF NOT zq_es_ajuste(NEW.CLASE::text, 'ClaseDePrecioDefault') THEN distinta := 'CLASE';
        ELSIF NOT zq_es_ajuste(NEW.IDMOTIVOVTA::text, 'MotivoVentasDefault') THEN distinta := 'IDMOTIVOVTA';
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

-- A held login adds an account only as the eventual customer window does: a customer's or a
-- supplier's ("CL", "PR"), open, unblocked, no title, no cash or bank, no payment means, no
-- currency, no cost centre: the rows the window writes. Any other kind of account would reach
-- every desk's boxes (a payment means, a cash account) or the ledger rules that tell whose
-- account an entry moves.
CREATE OR REPLACE FUNCTION zq_guarda_alta_cuenta() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    distinta text;
BEGIN
    IF upper(btrim(coalesce(NEW.TIPOVISTA::text, ''))) COLLATE "C" NOT IN ('CL', 'PR') THEN distinta := 'TIPOVISTA';
    ELSIF coalesce(NEW.TITULO, 0) <> 0 THEN distinta := 'TITULO';
    ELSIF coalesce(NEW.DADA_DE_BAJA, 0) <> 0 THEN distinta := 'DADA_DE_BAJA';
    ELSIF coalesce(NEW.BLOQUEO, 0) <> 0 THEN distinta := 'BLOQUEO';
    ELSIF coalesce(NEW.CAJAYBANCO, 0) <> 0 THEN distinta := 'CAJAYBANCO';
    ELSIF coalesce(NEW.BIENES, 0) <> 0 THEN distinta := 'BIENES';
    ELSIF coalesce(NEW.LIBRO_IVA_COMPRAS, 0) <> 0 THEN distinta := 'LIBRO_IVA_COMPRAS';
    ELSIF coalesce(NEW.LIBRO_IVA_VENTAS, 0) NOT IN (0, 1) THEN distinta := 'LIBRO_IVA_VENTAS';
    ELSIF coalesce(NEW.AJUSTE, 0) <> 0 OR coalesce(NEW.INDICE, 0) <> 0 OR coalesce(NEW.DV, 0) <> 0 THEN distinta := 'AJUSTE';
    ELSIF coalesce(NEW.USACCOSTOS, 0) <> 0 OR coalesce(NEW.NOPIDEDATOSTARJETA, 0) <> 0 THEN distinta := 'USACCOSTOS';
    ELSIF btrim(coalesce(NEW.MEDIODEPAGO::text, '') || coalesce(NEW.MONEDA::text, '') || coalesce(NEW.CC_DIST::text, '')
                || coalesce(NEW.CODIGOOPCIONAL::text, '') || coalesce(NEW.CODIGO_DEPREC_ACUMULADA::text, '')
                || coalesce(NEW.CODIGO_DEPREC_EJERCICIO::text, '')) <> '' THEN distinta := 'MEDIODEPAGO';
    END IF;
    IF distinta IS NOT NULL THEN
        RAISE EXCEPTION 'El usuario % no puede dar de alta la cuenta % con %: sólo se dan de alta clientes y proveedores, como los da la ventana de clientes eventuales.',
            zq_usuario_sesion(), btrim(NEW.CODIGO::text), distinta
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

-- An account's kind (TIPOVISTA) a held login changes only as the sales desk does: a plain account
-- whose code begins with the customers' title becomes a customer's ("CL"). No ledger account
-- turns into a customer's or supplier's, and no customer or supplier into a plain account: the
-- server tells by the kind whose account an entry may move.
CREATE OR REPLACE FUNCTION zq_guarda_tipo_cuenta() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    titulo text := left(zq_ajuste_datos('TituloClientes'), 3);
BEGIN
    IF upper(btrim(coalesce(NEW.TIPOVISTA::text, ''))) COLLATE "C" = upper(btrim(coalesce(OLD.TIPOVISTA::text, ''))) COLLATE "C" THEN
        RETURN NEW;
    END IF;
    IF upper(btrim(coalesce(NEW.TIPOVISTA::text, ''))) COLLATE "C" <> 'CL' OR titulo = '' OR length(btrim(NEW.CODIGO::text)) <= 3
       OR upper(left(btrim(NEW.CODIGO::text), 3)) COLLATE "C" <> upper(titulo) COLLATE "C" THEN
        RAISE EXCEPTION 'El usuario % no puede cambiar el tipo de la cuenta %: sólo una cuenta cuyo código empieza con "%" pasa a ser de cliente.',
            zq_usuario_sesion(), btrim(NEW.CODIGO::text), titulo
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
    DROP TRIGGER IF EXISTS zq_alta_cuenta ON MA_CUENTAS;
    EXECUTE format('CREATE TRIGGER zq_alta_cuenta BEFORE INSERT ON MA_CUENTAS FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_alta_cuenta()', zq_cuando_sujeto());
    DROP TRIGGER IF EXISTS zq_tipo_cuenta ON MA_CUENTAS;
    EXECUTE format('CREATE TRIGGER zq_tipo_cuenta BEFORE UPDATE OF TIPOVISTA ON MA_CUENTAS FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_tipo_cuenta()', zq_cuando_sujeto());
END $$;
