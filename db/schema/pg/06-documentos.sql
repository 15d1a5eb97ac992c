-- The numbering code a document type takes its numbers from ("NUM_<type>" of the settings, or
-- the type itself): the save's road and the tests of a clerk's numbering read it.
CREATE OR REPLACE FUNCTION zq_codigo_numeracion(p_tc text) RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT upper(coalesce(nullif(zq_ajuste_datos('NUM_' || upper(btrim(coalesce(p_tc, '')))), ''), btrim(coalesce(p_tc, ''))))
$$;

-- The judge at commit of what a held login once wrote straight into a document's tables, and the
-- guard of a mutual's voucher book, with the functions only they called: such a login now writes
-- none of those tables (06-propuesta.sql), and each road of the server checks the whole document
-- it stores. A database made before loses them here (their triggers go with them).
DROP FUNCTION IF EXISTS zq_protege_documentos();
DROP FUNCTION IF EXISTS zq_protege_bonos();
DROP FUNCTION IF EXISTS zq_anota_filas() CASCADE;
DROP FUNCTION IF EXISTS zq_anota_asientos() CASCADE;
DROP FUNCTION IF EXISTS zq_guarda_numeracion() CASCADE;
DROP FUNCTION IF EXISTS zq_guarda_clave_nueva() CASCADE;
DROP FUNCTION IF EXISTS zq_verifica_bono() CASCADE;
DROP FUNCTION IF EXISTS zq_juzga() CASCADE;
DROP FUNCTION IF EXISTS zq_rechaza_juicio(text, text, text);
DROP FUNCTION IF EXISTS zq_nota_conciliada(text);
DROP FUNCTION IF EXISTS zq_escrito_aqui(text, text);
DROP FUNCTION IF EXISTS zq_numero_tomado(text, text);
DROP FUNCTION IF EXISTS zq_numero_de_esta_transaccion(text, text);
DROP FUNCTION IF EXISTS zq_juzgado(text, text, text, text);
DROP FUNCTION IF EXISTS zq_a_juzgar(text, text, text, text);
DROP FUNCTION IF EXISTS zq_juicio_prepara();
DROP FUNCTION IF EXISTS zq_juicio_propio();
