-- A mutual's voucher book is tied to the invoice that charges it by the save of that invoice
-- (its TC and IDCOMPROBANTE, empty while the book is pending). A held login (zq_cuando_sujeto())
-- ties a pending book only to a document whose header its own transaction writes, or moves it
-- with the document it modifies; an invoiced book is not moved to another document. Judged when
-- the transaction commits, since the save may tie the book before it writes the header. Uses the
-- session's marks of 06-derechos.sql. Run again, every piece is put back as written here.

CREATE OR REPLACE FUNCTION zq_verifica_bono() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    pendiente boolean := btrim(coalesce(OLD.TC::text, '')) = '' AND btrim(coalesce(OLD.IDCOMPROBANTE::text, '')) = '';
    nuevo_guardado boolean := EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = NEW.TC AND c.IDCOMPROBANTE = NEW.IDCOMPROBANTE);
BEGIN
    -- Every move is judged, a later one of the same transaction too: a book blanked first and
    -- tied afterwards was moved off another document.
    IF (pendiente OR zq_documento_abierto(OLD.TC::text, OLD.IDCOMPROBANTE::text)
                  OR zq_documento_modificado(OLD.TC::text, OLD.IDCOMPROBANTE::text))
       AND nuevo_guardado
       AND (zq_documento_abierto(NEW.TC::text, NEW.IDCOMPROBANTE::text) OR zq_documento_modificado(NEW.TC::text, NEW.IDCOMPROBANTE::text)) THEN
        RETURN NULL;
    END IF;
    RAISE EXCEPTION 'El usuario % no puede pasar el bono % % al comprobante % %: lo hace la grabación de ese comprobante, con el bono pendiente.',
        zq_usuario_sesion(), btrim(coalesce(OLD.IDTIPOBONO::text, '')), coalesce(OLD.IDBONO::text, ''),
        btrim(coalesce(NEW.TC::text, '')), btrim(coalesce(NEW.IDCOMPROBANTE::text, ''))
        USING ERRCODE = 'insufficient_privilege';
END $$;

CREATE OR REPLACE FUNCTION zq_protege_bonos() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    DROP TRIGGER IF EXISTS zq_bono ON V_MV_BONOS;
    EXECUTE format('CREATE CONSTRAINT TRIGGER zq_bono AFTER UPDATE OF TC, IDCOMPROBANTE ON V_MV_BONOS DEFERRABLE INITIALLY DEFERRED '
                   'FOR EACH ROW WHEN (%s AND (OLD.TC IS DISTINCT FROM NEW.TC OR OLD.IDCOMPROBANTE IS DISTINCT FROM NEW.IDCOMPROBANTE)) '
                   'EXECUTE FUNCTION zq_verifica_bono()', zq_cuando_sujeto());
END $$;
