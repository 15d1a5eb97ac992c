-- A point of sale's row (V_TA_TPV): a desk writes its connection's state and, from the master
-- programs, the work the point of sale has to catch up on (a pending flag set to 1). Taking that
-- work away is the replication's, once the point of sale has it: a held login (zq_cuando_sujeto())
-- only ever sets a pending flag to 1. Run again, every piece is put back as written here.

CREATE OR REPLACE FUNCTION zq_guarda_pendientes_tpv() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF (NEW.PEND_CLIENTES IS DISTINCT FROM OLD.PEND_CLIENTES AND NEW.PEND_CLIENTES IS DISTINCT FROM 1)
       OR (NEW.PEND_PROVEEDORES IS DISTINCT FROM OLD.PEND_PROVEEDORES AND NEW.PEND_PROVEEDORES IS DISTINCT FROM 1)
       OR (NEW.PEND_TABLAS IS DISTINCT FROM OLD.PEND_TABLAS AND NEW.PEND_TABLAS IS DISTINCT FROM 1)
       OR (NEW.PEND_ARTICULOS IS DISTINCT FROM OLD.PEND_ARTICULOS AND NEW.PEND_ARTICULOS IS DISTINCT FROM 1)
       OR (NEW.PEND_PRECIOS IS DISTINCT FROM OLD.PEND_PRECIOS AND NEW.PEND_PRECIOS IS DISTINCT FROM 1) THEN
        RAISE EXCEPTION 'El usuario % no puede quitar el trabajo pendiente del punto de venta %: lo quita su replicación.',
            zq_usuario_sesion(), btrim(OLD.CODIGO::text)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE FUNCTION zq_protege_puntos() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    DROP TRIGGER IF EXISTS zq_pendientes ON V_TA_TPV;
    EXECUTE format('CREATE TRIGGER zq_pendientes BEFORE UPDATE OF PEND_CLIENTES, PEND_PROVEEDORES, PEND_TABLAS, PEND_ARTICULOS, '
                   'PEND_PRECIOS ON V_TA_TPV FOR EACH ROW WHEN (%s) EXECUTE FUNCTION zq_guarda_pendientes_tpv()', zq_cuando_sujeto());
END $$;
