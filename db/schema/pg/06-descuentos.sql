-- A sale condition a held login writes (the code search's direct add is the desk's only road
-- that writes V_TA_CPRA_VTA): its maximum discount raises the discount a sale lets through, so it
-- stays within the administrator's maximum, the larger of the settings "MaxDto" and
-- "MaxDtoProforma" (100 at most; none set allows no discount above 0). Its surcharge the clerks'
-- group may not write at all (INSERT is granted on the direct add's columns alone). Logins held
-- to the desk's rights (zq_cuando_sujeto()) are held to it; the owner, the server's own logins
-- and administrators are not. Run again, every piece is put back as written here.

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
    IF NEW.DTOMAXIMO IS NOT NULL AND (NEW.DTOMAXIMO < 0 OR NEW.DTOMAXIMO > maximo) THEN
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
