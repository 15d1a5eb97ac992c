-- A sale condition a held login writes (the code search's direct add is the desk's only road
-- that writes V_TA_CPRA_VTA): its maximum discount raises the discount a sale lets through, so it
-- is held to the administrator's maximum, the larger of the settings "MaxDto" and
-- "MaxDtoProforma" (100 at most). The direct add writes 100: a new condition that asks for more
-- than the maximum is stored with the maximum, and where the administrator set none (neither
-- setting above 0) with no maximum of its own, so that the seller's and the settings' limits
-- govern its sales as for any condition without one (a maximum of 0 would let no line discount
-- through at all). A change of a stored condition above the maximum is refused. Its surcharge the
-- clerks' group may not write at all (INSERT is granted on the direct add's columns alone).
-- Logins held to the desk's rights (zq_cuando_sujeto()) are held to it; the owner, the server's
-- own logins and administrators are not, and keep the 100. Run again, every piece is put back as
-- written here.

-- A setting's amount as the desk reads it: a number with a point or a comma for its decimals;
-- 0 for a blank or any other text.
CREATE OR REPLACE FUNCTION zq_importe_ajuste(p_clave text) RETURNS numeric
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v text := replace(zq_ajuste_datos(p_clave), ',', '.');
BEGIN
    IF v COLLATE "C" !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$' THEN RETURN 0; END IF;
    RETURN v::numeric;
END $$;

-- The largest maximum discount a held login may give a sale condition.
CREATE OR REPLACE FUNCTION zq_descuento_maximo() RETURNS numeric
    LANGUAGE sql STABLE AS $$
    SELECT least(100, greatest(0, zq_importe_ajuste('MaxDto'), zq_importe_ajuste('MaxDtoProforma')))
$$;

CREATE OR REPLACE FUNCTION zq_guarda_condicion() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    maximo numeric := zq_descuento_maximo();
BEGIN
    IF NEW.DTOMAXIMO IS NULL THEN RETURN NEW; END IF;
    IF TG_OP = 'INSERT' AND NEW.DTOMAXIMO > maximo THEN
        NEW.DTOMAXIMO := nullif(maximo, 0);
        RETURN NEW;
    END IF;
    IF NEW.DTOMAXIMO < 0 OR NEW.DTOMAXIMO > maximo THEN
        RAISE EXCEPTION 'El usuario % no puede dar a la condición de venta % un descuento máximo de %: el máximo es %.',
            zq_usuario_sesion(), btrim(NEW.IDCOND_CPRA_VTA::text), NEW.DTOMAXIMO::numeric, maximo
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE FUNCTION zq_protege_descuentos() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    DROP TRIGGER IF EXISTS zq_condicion ON V_TA_CPRA_VTA;
    -- UPDATE too: no group is granted it, were one given it, it would be held the same.
    EXECUTE format('CREATE TRIGGER zq_condicion BEFORE INSERT OR UPDATE ON V_TA_CPRA_VTA FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_condicion()', zq_cuando_sujeto());
END $$;
