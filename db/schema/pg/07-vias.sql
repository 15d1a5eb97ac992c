-- The smaller roads by which a held login changes a stored document outside its save and its
-- annulment, each one function of the owner that the desk calls last in the road's transaction:
-- it checks the right from what the server stored, then the whole proposal (06-propuesta.sql) as
-- exactly that road's change and nothing else, and only then writes it. The print mark a failed
-- print takes back, an order blocked or released by a supervisor, the load's repair of an order of
-- point of sale 9999, the quantity an order gives back from the entry window, and what a credit
-- note for a whole document frees. Beside them, the tables a clerk writes that are no document's:
-- the models of the entry window (their author recorded by the server) and the access rows (row
-- policies). Run again, every piece is put back as written here.

-- ---- What every road checks ----
-- (With their caller's rights, as the proposal's own functions: only an owner's road reaches the
-- proposal's schema.)

CREATE OR REPLACE FUNCTION zq_rechaza_via(p_que text, p_por text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'El usuario % no puede %: %.', zq_usuario_sesion(), p_que, p_por USING ERRCODE = 'insufficient_privilege';
END $$;

-- The columns whose values differ between a stored row and the row proposed over it.
CREATE OR REPLACE FUNCTION zq_via_cambios(p_guardada jsonb, p_propuesta jsonb) RETURNS text[]
    LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(array_agg(c.k ORDER BY c.k), ARRAY[]::text[])
      FROM (SELECT jsonb_object_keys(p_guardada - ARRAY['zq_real', 'zq_borrado', 'zq_orden']) AS k
            UNION SELECT jsonb_object_keys(p_propuesta - ARRAY['zq_real', 'zq_borrado', 'zq_orden'])) AS c
     WHERE (p_guardada -> c.k) IS DISTINCT FROM (p_propuesta -> c.k)
$$;

-- The proposal holds rows of no table but p_tablas: else the road is refused, naming the first
-- other table it touches.
CREATE OR REPLACE FUNCTION zq_via_solo(p_tablas text[], p_que text) RETURNS void
    LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    t text;
    hay boolean;
BEGIN
    FOR t IN SELECT p.tabla FROM zq_tablas_propuesta() p WHERE NOT p.tabla = ANY (p_tablas) ORDER BY p.tabla LOOP
        IF to_regclass('zq_borrador.' || quote_ident(t)) IS NULL THEN CONTINUE; END IF;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM zq_borrador.%I)', t) INTO hay;
        IF hay THEN
            PERFORM zq_rechaza_via(p_que, format('esta transacción también cambia filas de %s, que este camino no toca', t));
        END IF;
    END LOOP;
END $$;

-- Whether the proposal adds or removes a row of the table (a road that only changes rows takes
-- neither), or holds one over a stored row that is gone.
CREATE OR REPLACE FUNCTION zq_via_filas_nuevas(p_tabla text) RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    hay boolean;
BEGIN
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM zq_borrador.%1$I s WHERE s.zq_real IS NULL OR s.zq_borrado '
                   'OR NOT EXISTS (SELECT 1 FROM public.%1$I r WHERE r.ctid = s.zq_real))', lower(p_tabla)) INTO hay;
    RETURN hay;
END $$;

-- A road runs for a held login of a database with groups; any other login writes the tables
-- itself and has nothing proposed.
CREATE OR REPLACE FUNCTION zq_via_retenida() RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT zq_hay_grupos() AND zq_sujeto_a_derechos() $$;

-- ---- The print mark ----

-- A document saved as printed (the print switch on) whose print then failed says so in its row:
-- its header (complement 0) takes IMPRESO 0. Only the session whose last save stored it, and
-- nothing else in the transaction.
CREATE OR REPLACE FUNCTION zq_desmarca_impreso(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    que text := format('quitar la marca de impreso del comprobante %s %s', v_tc, v_id);
BEGIN
    IF NOT zq_via_retenida() THEN RETURN 1; END IF;
    IF NOT zq_ultima_grabacion_propia(v_tc, v_id) THEN
        PERFORM zq_rechaza_via(que, 'la quita sólo la sesión que acaba de grabarlo, cuando su impresión falla');
    END IF;
    PERFORM zq_via_solo(ARRAY['v_mv_cpte'], que);
    IF NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte) THEN PERFORM zq_rechaza_via(que, 'no se propuso ninguna marca'); END IF;
    IF zq_via_filas_nuevas('v_mv_cpte')
       OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte s JOIN public.v_mv_cpte r ON r.ctid = s.zq_real
                   WHERE r.TC IS DISTINCT FROM v_tc::bpchar OR r.IDCOMPROBANTE IS DISTINCT FROM v_id::bpchar
                      OR coalesce(r.IDCOMPLEMENTO, 0) <> 0
                      OR NOT zq_via_cambios(to_jsonb(r), to_jsonb(s)) <@ ARRAY['impreso']
                      OR s.IMPRESO IS DISTINCT FROM 0) THEN
        PERFORM zq_rechaza_via(que, 'la propuesta cambia otra fila, otra columna u otro valor que la marca de impreso puesta en 0');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte s JOIN public.v_mv_cpte r ON r.ctid = s.zq_real
                    WHERE r.IMPRESO IS DISTINCT FROM 0) THEN
        PERFORM zq_rechaza_via(que, 'no está marcado como impreso');
    END IF;
    PERFORM zq_aplica_propuesta();
    RETURN 1;
END $$;

-- ---- An order blocked or released ----

-- The order-approval desk's mark: the order's header rows take BLOQUEADA p_bloqueada (1 blocked,
-- 0 released), nothing else. An approval, a supervisor's.
CREATE OR REPLACE FUNCTION zq_bloquea_pedido(p_tc text, p_idcomprobante text, p_bloqueada text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    v_marca text := btrim(coalesce(p_bloqueada, ''));
    que text := format('bloquear ni liberar el comprobante %s %s', v_tc, v_id);
BEGIN
    IF NOT zq_via_retenida() THEN RETURN 1; END IF;
    IF NOT zq_rol_en_grupo(session_user::text, 'supervisores') THEN PERFORM zq_rechaza_via(que, 'lo hace un supervisor'); END IF;
    IF v_tc <> 'NP' THEN PERFORM zq_rechaza_via(que, 'sólo una nota de pedido se bloquea o se libera'); END IF;
    IF v_marca NOT IN ('0', '1') THEN PERFORM zq_rechaza_via(que, 'la marca es 1 (bloqueado) o 0 (liberado)'); END IF;
    PERFORM zq_via_solo(ARRAY['v_mv_cpte'], que);
    IF zq_via_filas_nuevas('v_mv_cpte')
       OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte s JOIN public.v_mv_cpte r ON r.ctid = s.zq_real
                   WHERE r.TC IS DISTINCT FROM v_tc::bpchar OR r.IDCOMPROBANTE IS DISTINCT FROM v_id::bpchar
                      OR NOT zq_via_cambios(to_jsonb(r), to_jsonb(s)) <@ ARRAY['bloqueada']
                      OR s.BLOQUEADA IS DISTINCT FROM v_marca::smallint) THEN
        PERFORM zq_rechaza_via(que, format('la propuesta cambia otra fila, otra columna u otro valor que la marca de bloqueo puesta en %s', v_marca));
    END IF;
    IF NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte) THEN PERFORM zq_rechaza_via(que, 'no se propuso ninguna marca'); END IF;
    PERFORM zq_aplica_propuesta();
    RETURN 1;
END $$;

-- ---- The load's repair of an order of point of sale 9999 ----

-- The lines of the order taken as the load corrects them, each column only to the value its rule
-- gives from what is stored: the article's taxes where the line has none, the amount with VAT
-- (net times one plus the rate, the total that amount times the quantity) of a line not exempt
-- whose amount is its net while final prices are on, and the quantity to invoice down to what a
-- preparation of the order prepared of the article while orders are invoiced as prepared. Any
-- clerk's load does it; nothing else goes with it.
CREATE OR REPLACE FUNCTION zq_repara_pedido(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    que text := format('corregir las líneas del pedido %s %s', v_tc, v_id);
    finales boolean := upper(zq_ajuste_datos('PreciosFinales')) = 'SI';
    preparadas boolean := upper(zq_ajuste_datos('FacturaNPPreparadas')) = 'SI';
BEGIN
    IF NOT zq_via_retenida() THEN RETURN 1; END IF;
    IF v_tc <> 'NP' OR left(v_id, 4) <> '9999' THEN
        PERFORM zq_rechaza_via(que, 'la carga corrige sólo los pedidos del punto de venta 9999');
    END IF;
    PERFORM zq_via_solo(ARRAY['v_mv_cpteinsumos'], que);
    IF zq_via_filas_nuevas('v_mv_cpteinsumos') OR EXISTS (
        SELECT 1
          FROM zq_borrador.v_mv_cpteinsumos s JOIN public.v_mv_cpteinsumos r ON r.ctid = s.zq_real
          CROSS JOIN LATERAL (SELECT zq_via_cambios(to_jsonb(r), to_jsonb(s)) AS c) AS x
         WHERE r.TC IS DISTINCT FROM v_tc::bpchar OR r.IDCOMPROBANTE IS DISTINCT FROM v_id::bpchar
            OR NOT x.c <@ ARRAY['impuestos', 'importe', 'total', 'cantidadafacturar']
            OR ('impuestos' = ANY (x.c)
                AND NOT (r.IMPUESTOS = 0
                         AND EXISTS (SELECT 1 FROM V_MA_ARTICULOS a
                                      WHERE a.IDARTICULO = btrim(r.IDARTICULO::text)::bpchar AND a.IMPUESTOS > 0
                                        AND a.IMPUESTOS = s.IMPUESTOS)))
            OR (x.c && ARRAY['importe', 'total']
                AND NOT (finales AND coalesce(r.EXENTO, 0) = 0 AND r.IMPORTE = r.IMPORTE_S_IVA
                         AND abs(s.IMPORTE - r.IMPORTE_S_IVA * (1 + coalesce(r.ALICIVA, 0) / 100)) <= 0.0001
                         AND abs(s.TOTAL - s.IMPORTE * coalesce(r.CANTIDAD, 0)) <= 0.0001))
            OR ('cantidadafacturar' = ANY (x.c)
                AND NOT (preparadas AND s.CANTIDADAFACTURAR < r.CANTIDADAFACTURAR
                         AND EXISTS (SELECT 1 FROM MV_PREPARACION_DETALLES p
                                      WHERE p.TC = r.TC AND p.IDCOMPROBANTE = r.IDCOMPROBANTE AND p.IDARTICULO = r.IDARTICULO
                                        AND p.CANTIDADPREPARADA = s.CANTIDADAFACTURAR)))) THEN
        PERFORM zq_rechaza_via(que, 'la propuesta cambia otra fila, otra columna u otro valor que los que la carga corrige '
                                    '(impuestos del artículo, importe con IVA, cantidad a facturar preparada)');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos) THEN PERFORM zq_rechaza_via(que, 'no se propuso ninguna corrección'); END IF;
    PERFORM zq_aplica_propuesta();
    RETURN 1;
END $$;

-- ---- The quantity an order gives back ----

-- A positive quantity typed on the order desk taken by the stored order instead: one line p_linea
-- of an order of today's date of the business unit p_unegocio, not annulled, finished nor
-- prepared (what the desk's question found), takes it as its quantity; nothing else changes.
-- Today is the server's, in the zone the schema was put in place with (zq_ahora()): not one the
-- session set. The quantity is one the desk takes: a number (NaN sorts above every number, so
-- "above 0" alone would take it) no larger than an amount holds, nor so large that the line's
-- quantity times its price overflows. An order blocked awaiting its approval, or approved (but
-- where the setting saves every order approved), is no longer the clerk's to change here: what
-- was approved stays what its approver saw.
CREATE OR REPLACE FUNCTION zq_devuelve_cantidad_pedido(p_linea text, p_unegocio text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_linea text := btrim(coalesce(p_linea, ''));
    que text := format('cambiar la cantidad de la línea %s de un pedido', v_linea);
    -- (the largest amount the desk holds)
    tope CONSTANT numeric := 922337203685477.5807;
    aprobados boolean := upper(btrim(coalesce(zq_ajuste_datos('NPSinAprobar'), ''))) = 'SI';
BEGIN
    IF NOT zq_via_retenida() THEN RETURN 1; END IF;
    PERFORM zq_via_solo(ARRAY['v_mv_cpteinsumos'], que);
    IF zq_via_filas_nuevas('v_mv_cpteinsumos') OR EXISTS (
        SELECT 1 FROM zq_borrador.v_mv_cpteinsumos s JOIN public.v_mv_cpteinsumos r ON r.ctid = s.zq_real
         WHERE r.ID::text <> v_linea
            OR NOT zq_via_cambios(to_jsonb(r), to_jsonb(s)) <@ ARRAY['cantidad']
            OR s.CANTIDAD IS NULL OR s.CANTIDAD::numeric = 'NaN'::numeric
            OR NOT (s.CANTIDAD > 0 AND s.CANTIDAD <= tope AND s.CANTIDAD * abs(coalesce(r.IMPORTE, 0)) <= tope)
            OR r.TC IS DISTINCT FROM 'NP'::bpchar
            OR NOT EXISTS (SELECT 1 FROM V_MV_CPTE c
                            WHERE c.TC = r.TC AND c.IDCOMPROBANTE = r.IDCOMPROBANTE AND coalesce(c.IDCOMPLEMENTO, 0) = 0
                              AND c.FECHAPREPARACION IS NULL
                              AND c.FECHA = date_trunc('day', zq_reloj()) AND c.ANULADA = 0 AND c.FINALIZADA = 0
                              AND c.UNEGOCIO = p_unegocio::bpchar)) THEN
        PERFORM zq_rechaza_via(que, 'sólo la cantidad, positiva y que el escritorio admite, de esa línea de un pedido de hoy de la '
                                    'unidad de negocio, sin anular, finalizar ni preparar, se cambia por este camino');
    END IF;
    IF EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos s JOIN public.v_mv_cpteinsumos r ON r.ctid = s.zq_real
                 JOIN V_MV_CPTE c ON c.TC = r.TC AND c.IDCOMPROBANTE = r.IDCOMPROBANTE
                WHERE coalesce(c.BLOQUEADA, 0) <> 0 OR (coalesce(c.APROBADO, 0) <> 0 AND NOT aprobados)) THEN
        PERFORM zq_rechaza_via(que, 'el pedido está bloqueado o aprobado, y lo aprobado no cambia después de su aprobación');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos) THEN PERFORM zq_rechaza_via(que, 'no se propuso ninguna cantidad'); END IF;
    PERFORM zq_aplica_propuesta();
    RETURN 1;
END $$;

-- ---- What a credit note for a whole document frees ----

-- After the save of a credit note for the whole of the document it applies, the origins that
-- document applied (delivery notes, work orders, quotes, orders) are freed: every link of that
-- document to them removed, their headers open again (FINALIZADA 0), and each origin line of an
-- article the note returns takes back at most what the note returns of it, never above what was
-- prepared of a prepared line, its reception mark cleared. Only the session whose last save stored
-- the note, for the document the note names, of the note's own account (the save leaves another
-- account's document out of a note's origins: it is no document the note credits), and only once
-- (the links go with it).
CREATE OR REPLACE FUNCTION zq_libera_aplicaciones_nc(p_tc_nota text, p_id_nota text, p_tc_aplicado text, p_id_aplicado text)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tcn text := upper(btrim(coalesce(p_tc_nota, '')));
    v_idn text := upper(btrim(coalesce(p_id_nota, '')));
    v_tca text := upper(btrim(coalesce(p_tc_aplicado, '')));
    v_ida text := upper(btrim(coalesce(p_id_aplicado, '')));
    que text := format('liberar lo que aplica el comprobante %s %s', v_tca, v_ida);
    nota record;
    vinculos bigint[];
    origenes text[];
BEGIN
    IF NOT zq_via_retenida() THEN RETURN 1; END IF;
    IF v_tcn NOT IN ('NC', 'NCFP') OR NOT zq_ultima_grabacion_propia(v_tcn, v_idn) THEN
        PERFORM zq_rechaza_via(que, 'lo libera sólo la nota de crédito que esta sesión acaba de grabar');
    END IF;
    -- The document the note's save named as the one it applies.
    SELECT c.IMPORTE, c.CUENTA, upper(btrim(coalesce(c.TCORIGEN::text, ''))) AS tipo,
           upper(btrim(coalesce(c.COMPROBANTEORIGEN::text, ''))) AS aplicado
      INTO nota
      FROM V_MV_CPTE c WHERE c.TC = v_tcn::bpchar AND c.IDCOMPROBANTE = v_idn::bpchar AND coalesce(c.IDCOMPLEMENTO, 0) = 0;
    IF NOT FOUND OR nota.tipo <> v_tca OR nota.aplicado <> v_ida THEN
        PERFORM zq_rechaza_via(que, format('la nota de crédito %s %s no lo aplica', v_tcn, v_idn));
    END IF;
    IF NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = v_tca::bpchar AND c.IDCOMPROBANTE = v_ida::bpchar
                                              AND coalesce(c.IDCOMPLEMENTO, 0) = 0 AND c.CUENTA = nota.CUENTA) THEN
        PERFORM zq_rechaza_via(que, format('la nota de crédito %s %s es de la cuenta %s, y el comprobante no', v_tcn, v_idn,
                                           coalesce(btrim(nota.CUENTA::text), '(ninguna)')));
    END IF;
    IF NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = v_tca::bpchar AND c.IDCOMPROBANTE = v_ida::bpchar
                                              AND coalesce(c.IDCOMPLEMENTO, 0) = 0
                                              AND abs(coalesce(c.IMPORTE, 0)) = abs(coalesce(nota.IMPORTE, 0))) THEN
        PERFORM zq_rechaza_via(que, format('la nota de crédito %s %s no es por el total del comprobante', v_tcn, v_idn));
    END IF;
    PERFORM zq_via_solo(ARRAY['mv_aplicacion', 'v_mv_cpte', 'v_mv_cpteinsumos'], que);

    -- Its links to the origins, and the origins (type|key), as stored.
    SELECT array_agg(a.ID), array_agg(DISTINCT upper(btrim(a.TCO_ORIGEN::text)) || '|' || upper(btrim(a.IDCOMPROBANTE_ORIGEN::text)))
      INTO vinculos, origenes
      FROM MV_APLICACION a
     WHERE a.TC = v_tca::bpchar AND a.IDCOMPROBANTE = v_ida::bpchar AND a.TCO_ORIGEN IN ('RM', 'OT', 'PR', 'NP') AND a.ID > 0;
    IF vinculos IS NULL THEN
        PERFORM zq_rechaza_via(que, 'no tiene remitos, órdenes, presupuestos ni pedidos aplicados que liberar');
    END IF;
    -- The links: every one removed, nothing else.
    IF EXISTS (SELECT 1 FROM zq_borrador.mv_aplicacion s
                WHERE NOT s.zq_borrado OR NOT EXISTS (SELECT 1 FROM public.mv_aplicacion r WHERE r.ctid = s.zq_real AND r.ID = ANY (vinculos)))
       OR EXISTS (SELECT 1 FROM public.mv_aplicacion r
                   WHERE r.ID = ANY (vinculos)
                     AND NOT EXISTS (SELECT 1 FROM zq_borrador.mv_aplicacion s WHERE s.zq_real = r.ctid AND s.zq_borrado)) THEN
        PERFORM zq_rechaza_via(que, 'la propuesta no quita todas sus aplicaciones a remitos, órdenes, presupuestos y pedidos, o quita otras');
    END IF;
    -- The origins' headers: open again, nothing else; none left closed.
    IF zq_via_filas_nuevas('v_mv_cpte')
       OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte s JOIN public.v_mv_cpte r ON r.ctid = s.zq_real
                   WHERE NOT (upper(btrim(r.TC::text)) || '|' || upper(btrim(r.IDCOMPROBANTE::text))) = ANY (origenes)
                      OR NOT zq_via_cambios(to_jsonb(r), to_jsonb(s)) <@ ARRAY['finalizada'] OR s.FINALIZADA IS DISTINCT FROM 0)
       OR EXISTS (SELECT 1 FROM unnest(origenes) o JOIN public.v_mv_cpte r
                                 ON r.TC = split_part(o, '|', 1)::bpchar AND r.IDCOMPROBANTE = split_part(o, '|', 2)::bpchar
                   WHERE r.FINALIZADA IS DISTINCT FROM 0 AND NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte s WHERE s.zq_real = r.ctid)) THEN
        PERFORM zq_rechaza_via(que, 'la propuesta no abre de nuevo todos los comprobantes de origen, o cambia otra cosa de ellos');
    END IF;
    -- The origins' lines of an article the note returns: each one its quantity to invoice and its
    -- reception mark alone; none above its prepared quantity, none down but to it; what they take
    -- back of an article no more than the note returns of it.
    IF zq_via_filas_nuevas('v_mv_cpteinsumos') OR EXISTS (
        WITH devuelto AS (
            SELECT upper(btrim(l.IDARTICULO::text)) AS articulo, abs(sum(coalesce(l.CANTIDAD, 0))) AS cantidad
              FROM V_MV_CPTEINSUMOS l WHERE l.TC = v_tcn::bpchar AND l.IDCOMPROBANTE = v_idn::bpchar
             GROUP BY upper(btrim(l.IDARTICULO::text))),
        lineas AS (
            SELECT r.ctid AS fila, upper(btrim(r.IDARTICULO::text)) AS articulo, coalesce(r.CANTIDADAFACTURAR, 0) AS antes,
                   coalesce(r.CANTIDADPREPARADA, 0) AS preparada
              FROM unnest(origenes) o JOIN public.v_mv_cpteinsumos r
                                 ON r.TC = split_part(o, '|', 1)::bpchar AND r.IDCOMPROBANTE = split_part(o, '|', 2)::bpchar
             WHERE upper(btrim(r.IDARTICULO::text)) IN (SELECT d.articulo FROM devuelto d)),
        propuestas AS (
            SELECT s.zq_real AS fila, s.CANTIDADAFACTURAR AS despues
              FROM zq_borrador.v_mv_cpteinsumos s JOIN public.v_mv_cpteinsumos r ON r.ctid = s.zq_real
             WHERE zq_via_cambios(to_jsonb(r), to_jsonb(s)) <@ ARRAY['cantidadafacturar', 'recepcion']
               AND s.RECEPCION = 0 AND s.CANTIDADAFACTURAR IS NOT NULL AND s.CANTIDADAFACTURAR::numeric <> 'NaN'::numeric)
        SELECT 1 FROM zq_borrador.v_mv_cpteinsumos s
         WHERE NOT EXISTS (SELECT 1 FROM propuestas p JOIN lineas l ON l.fila = p.fila WHERE p.fila = s.zq_real)
        UNION ALL
        SELECT 1 FROM lineas l WHERE NOT EXISTS (SELECT 1 FROM propuestas p WHERE p.fila = l.fila)
        UNION ALL
        SELECT 1 FROM lineas l JOIN propuestas p ON p.fila = l.fila
         WHERE (l.preparada > 0 AND (p.despues > l.preparada OR p.despues < least(l.antes, l.preparada)))
            OR (l.preparada <= 0 AND p.despues < l.antes)
        UNION ALL
        SELECT 1 FROM lineas l JOIN propuestas p ON p.fila = l.fila JOIN devuelto d ON d.articulo = l.articulo
         GROUP BY d.articulo, d.cantidad
        HAVING sum(greatest(p.despues - l.antes, 0)) > d.cantidad) THEN
        PERFORM zq_rechaza_via(que, 'la propuesta no devuelve a cada línea de origen lo que la nota de crédito devuelve de su '
                                    'artículo, o cambia otra cosa de ellas');
    END IF;
    PERFORM zq_aplica_propuesta();
    RETURN 1;
END $$;

-- ---- The entry window's models ----

-- Who wrote each model (its header's id): the session's user, recorded by the server whatever
-- login writes it. A model's header stays recorded after its removal, so that its lines go with
-- it in the same transaction; a new header under its id records its own author.
CREATE TABLE IF NOT EXISTS ZQ_AUTOR_MODELO (
    IDCPTEMODELO integer NOT NULL,
    USUARIO text NOT NULL,
    CONSTRAINT PK_ZQ_AUTOR_MODELO PRIMARY KEY (IDCPTEMODELO)
);

CREATE OR REPLACE FUNCTION zq_anota_autor_modelo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    INSERT INTO ZQ_AUTOR_MODELO (IDCPTEMODELO, USUARIO) VALUES (NEW.IDCPTEMODELO, upper(zq_usuario_sesion()))
    ON CONFLICT (IDCPTEMODELO) DO UPDATE SET USUARIO = EXCLUDED.USUARIO;
    RETURN NULL;
END $$;

-- Whether the model p_id is the session's own user's.
CREATE OR REPLACE FUNCTION zq_modelo_propio(p_id integer) RETURNS boolean
    LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM ZQ_AUTOR_MODELO m WHERE m.IDCPTEMODELO = p_id AND zq_es_usuario_sesion(m.USUARIO))
$$;

-- A model's name as the desk trims it (QString::trimmed: every kind of white space, Unicode's
-- spaces, tabs and the no-break space among them), then in capitals: two names that read the same
-- in the lookup are one name.
CREATE OR REPLACE FUNCTION zq_nombre_modelo_limpio(p_nombre text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT regexp_replace(coalesce(p_nombre, '') COLLATE "C",
                          '^[\u0009-\u000D\u0020\u0085\u00A0\u1680\u2000-\u200A\u2028\u2029\u202F\u205F\u3000]+|'
                          '[\u0009-\u000D\u0020\u0085\u00A0\u1680\u2000-\u200A\u2028\u2029\u202F\u205F\u3000]+$', '', 'g')
$$;

-- A model's name as the lookup shows it: without the characters that show nothing (Unicode's
-- format characters: zero-width spaces and joiners, direction marks, the soft hyphen, the byte
-- order mark...), wherever they stand, then trimmed as the desk trims it.
CREATE OR REPLACE FUNCTION zq_nombre_modelo_visible(p_nombre text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT zq_nombre_modelo_limpio(regexp_replace(coalesce(p_nombre, '') COLLATE "C",
        '[\u00AD\u0600-\u0605\u061C\u06DD\u070F\u0890\u0891\u08E2\u180E\u200B-\u200F\u202A-\u202E\u2060-\u2064'
        '\u2066-\u206F\uFEFF\uFFF9-\uFFFB\U000110BD\U000110CD\U00013430-\U00013438\U0001BCA0-\U0001BCA3'
        '\U0001D173-\U0001D17A\U000E0001\U000E0020-\U000E007F]', '', 'g'))
$$;

-- A held login replaces or removes only its own user's models: their headers and lines; a new
-- header takes its name trimmed as the desk trims it, and no name another user's model holds
-- (capitals and white space at either end aside), nor lines another user's model left under its
-- id; a line goes only into a model of the session's own user. An administrator replaces or
-- removes any.
CREATE OR REPLACE FUNCTION zq_guarda_modelo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_id integer;
    nombre text;
BEGIN
    IF TG_OP = 'DELETE' THEN v_id := OLD.IDCPTEMODELO; ELSE v_id := NEW.IDCPTEMODELO; END IF;
    IF TG_TABLE_NAME = 'v_cptes_modelo_cab' AND TG_OP = 'INSERT' THEN
        NEW.NOMBRE := zq_nombre_modelo_limpio(NEW.NOMBRE::text);
        SELECT zq_nombre_modelo_limpio(c.NOMBRE::text) INTO nombre FROM V_CPTES_MODELO_CAB c
         WHERE upper(zq_nombre_modelo_visible(c.NOMBRE::text)) COLLATE ci_as = upper(zq_nombre_modelo_visible(NEW.NOMBRE::text))
           AND NOT zq_modelo_propio(c.IDCPTEMODELO)
         LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'El usuario % no puede grabar el modelo "%": ese nombre es de un modelo de otro usuario.',
                zq_usuario_sesion(), nombre USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF NOT zq_modelo_propio(v_id) AND EXISTS (SELECT 1 FROM V_CPTES_MODELO_DET d WHERE d.IDCPTEMODELO = v_id) THEN
            RAISE EXCEPTION 'El usuario % no puede grabar el modelo %: bajo ese número quedan líneas de un modelo de otro usuario.',
                zq_usuario_sesion(), v_id USING ERRCODE = 'insufficient_privilege';
        END IF;
        RETURN NEW;
    END IF;
    IF NOT zq_modelo_propio(v_id) THEN
        RAISE EXCEPTION 'El usuario % no puede cambiar ni quitar el modelo %: es de otro usuario, y sólo su autor o un administrador lo reemplaza o lo quita.',
            zq_usuario_sesion(), v_id USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
END $$;

-- At the commit of a held login's transaction that added a model's line or removed its header: a
-- model's lines are stored only under its header, of the session's own user. A line left under an
-- id without header would be taken by the next model saved under it (the desk numbers a new model
-- after the highest header), another user's.
CREATE OR REPLACE FUNCTION zq_modelo_entero() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_id integer;
BEGIN
    IF TG_OP = 'DELETE' THEN v_id := OLD.IDCPTEMODELO; ELSE v_id := NEW.IDCPTEMODELO; END IF;
    IF EXISTS (SELECT 1 FROM V_CPTES_MODELO_DET d WHERE d.IDCPTEMODELO = v_id)
       AND NOT EXISTS (SELECT 1 FROM V_CPTES_MODELO_CAB c WHERE c.IDCPTEMODELO = v_id AND zq_modelo_propio(c.IDCPTEMODELO)) THEN
        RAISE EXCEPTION 'El usuario % no puede dejar líneas bajo el modelo % sin su cabecera: un modelo se graba con sus líneas, y se quita entero.',
            zq_usuario_sesion(), v_id USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NULL;
END $$;

-- ---- The keys the server numbers ----

-- A row a held login adds to a table whose key the table numbers itself takes the table's next
-- number, whatever the statement gave: a number taken ahead would be the one a later row of the
-- server's (an audit row of an approval, an annulment or a CAE) or of another desk is given, and
-- that row would fail on the key. The key of a stored row stays as it is.
CREATE OR REPLACE FUNCTION zq_numera_fila() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        RETURN jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], nextval(TG_ARGV[1]::regclass)));
    END IF;
    IF to_jsonb(NEW) -> TG_ARGV[0] IS DISTINCT FROM to_jsonb(OLD) -> TG_ARGV[0] THEN
        RAISE EXCEPTION 'El usuario % no puede cambiar la columna % de una fila de %: ese número lo da el servidor.',
            zq_usuario_sesion(), upper(TG_ARGV[0]), upper(TG_TABLE_NAME) USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

-- ---- The guards, put in place by zq_protege_tablas() ----

CREATE OR REPLACE FUNCTION zq_protege_vias() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    sujeto text := zq_cuando_sujeto();
    grupos text := quote_ident(zq_nombre_grupo('cajeros')) || ', ' || quote_ident(zq_nombre_grupo('supervisores')) || ', '
                   || quote_ident(zq_nombre_grupo('administradores'));
    f text;
    t record;
    mayor bigint;
BEGIN
    -- The models' authors, of every login; a held login's writes to another user's.
    DROP TRIGGER IF EXISTS zq_autor ON V_CPTES_MODELO_CAB;
    CREATE TRIGGER zq_autor AFTER INSERT ON V_CPTES_MODELO_CAB FOR EACH ROW EXECUTE FUNCTION zq_anota_autor_modelo();
    DROP TRIGGER IF EXISTS zq_guarda ON V_CPTES_MODELO_CAB;
    EXECUTE format('CREATE TRIGGER zq_guarda BEFORE INSERT OR UPDATE OR DELETE ON V_CPTES_MODELO_CAB FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_modelo()', sujeto);
    DROP TRIGGER IF EXISTS zq_guarda ON V_CPTES_MODELO_DET;
    EXECUTE format('CREATE TRIGGER zq_guarda BEFORE INSERT OR UPDATE OR DELETE ON V_CPTES_MODELO_DET FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION zq_guarda_modelo()', sujeto);
    DROP TRIGGER IF EXISTS zq_entero ON V_CPTES_MODELO_DET;
    EXECUTE format('CREATE CONSTRAINT TRIGGER zq_entero AFTER INSERT ON V_CPTES_MODELO_DET DEFERRABLE INITIALLY DEFERRED '
                   'FOR EACH ROW WHEN (%s) EXECUTE FUNCTION zq_modelo_entero()', sujeto);
    DROP TRIGGER IF EXISTS zq_entero ON V_CPTES_MODELO_CAB;
    EXECUTE format('CREATE CONSTRAINT TRIGGER zq_entero AFTER DELETE ON V_CPTES_MODELO_CAB DEFERRABLE INITIALLY DEFERRED '
                   'FOR EACH ROW WHEN (%s) EXECUTE FUNCTION zq_modelo_entero()', sujeto);

    -- The keys a table numbers itself, of every table whose key a held login's group may write
    -- (the audit rows, the access rows, the print work rows, the models' lines...): the table's
    -- next number, and a stored row's key kept. A number a row took ahead before this guard
    -- stood is passed by the table's own.
    FOR t IN SELECT c.oid::regclass::text AS tabla, a.attname::text AS columna,
                    pg_get_serial_sequence(c.oid::regclass::text, a.attname::text) AS secuencia,
                    EXISTS (SELECT 1 FROM unnest(ARRAY[zq_nombre_grupo('cajeros'), zq_nombre_grupo('supervisores')]) g(rol)
                             WHERE EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = g.rol)
                               AND (has_column_privilege(g.rol, c.oid, a.attnum, 'INSERT')
                                    OR has_column_privilege(g.rol, c.oid, a.attnum, 'UPDATE'))) AS escrita
               FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
              WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('r', 'p')
                AND a.attnum > 0 AND NOT a.attisdropped AND a.attidentity <> '' LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS zq_numera ON %s', t.tabla);
        CONTINUE WHEN NOT t.escrita OR t.secuencia IS NULL;
        EXECUTE format('CREATE TRIGGER zq_numera BEFORE INSERT OR UPDATE OF %I ON %s FOR EACH ROW WHEN (%s) '
                       'EXECUTE FUNCTION zq_numera_fila(%L, %L)', t.columna, t.tabla, sujeto, t.columna, t.secuencia);
        EXECUTE format('SELECT max(%I)::bigint FROM %s', t.columna, t.tabla) INTO mayor;
        IF mayor > coalesce(pg_sequence_last_value(t.secuencia::regclass), 0) THEN
            PERFORM setval(t.secuencia::regclass, mayor);
        END IF;
    END LOOP;

    -- The access rows: a held login writes its own user's entry, and closes only its own user's
    -- open one (a row policy: the owner is not subject to it).
    ALTER TABLE CONTROL_ACCESO ENABLE ROW LEVEL SECURITY;
    DROP POLICY IF EXISTS zq_lee ON CONTROL_ACCESO;
    DROP POLICY IF EXISTS zq_entra ON CONTROL_ACCESO;
    DROP POLICY IF EXISTS zq_sale ON CONTROL_ACCESO;
    DROP POLICY IF EXISTS zq_borra ON CONTROL_ACCESO;
    CREATE POLICY zq_lee ON CONTROL_ACCESO FOR SELECT USING (true);
    EXECUTE format('CREATE POLICY zq_entra ON CONTROL_ACCESO FOR INSERT WITH CHECK (NOT %1$s OR (zq_es_usuario_sesion(USUARIO::text) '
                   'AND zq_es_usuario_sesion(NOMBREUSUARIO::text) AND EGRESO IS NULL))', sujeto);
    EXECUTE format('CREATE POLICY zq_sale ON CONTROL_ACCESO FOR UPDATE USING (NOT %1$s OR (zq_es_usuario_sesion(USUARIO::text) '
                   'AND EGRESO IS NULL)) WITH CHECK (NOT %1$s OR zq_es_usuario_sesion(USUARIO::text))', sujeto);
    EXECUTE format('CREATE POLICY zq_borra ON CONTROL_ACCESO FOR DELETE USING (NOT %s)', sujeto);

    -- A window's last values: a held login writes and removes its own user's, or the shared
    -- ones the desk keeps without a user; another user's stay as they are.
    ALTER TABLE TA_CONFIG_FORM ENABLE ROW LEVEL SECURITY;
    DROP POLICY IF EXISTS zq_lee ON TA_CONFIG_FORM;
    DROP POLICY IF EXISTS zq_escribe ON TA_CONFIG_FORM;
    DROP POLICY IF EXISTS zq_borra ON TA_CONFIG_FORM;
    CREATE POLICY zq_lee ON TA_CONFIG_FORM FOR SELECT USING (true);
    EXECUTE format('CREATE POLICY zq_escribe ON TA_CONFIG_FORM FOR INSERT WITH CHECK (NOT %1$s OR btrim(USUARIO::text) = '''' '
                   'OR zq_es_usuario_sesion(USUARIO::text))', sujeto);
    EXECUTE format('CREATE POLICY zq_borra ON TA_CONFIG_FORM FOR DELETE USING (NOT %1$s OR btrim(USUARIO::text) = '''' '
                   'OR zq_es_usuario_sesion(USUARIO::text))', sujeto);

    -- The roads' checks and the guards' functions are the roads' own.
    FOREACH f IN ARRAY ARRAY['zq_via_solo(text[], text)', 'zq_via_filas_nuevas(text)', 'zq_anota_autor_modelo()', 'zq_modelo_propio(integer)',
                             'zq_guarda_modelo()', 'zq_modelo_entero()', 'zq_numera_fila()'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC, %s', f, grupos);
    END LOOP;
    REVOKE ALL ON TABLE ZQ_AUTOR_MODELO FROM PUBLIC;
    EXECUTE format('REVOKE ALL ON TABLE ZQ_AUTOR_MODELO FROM %s', grupos);
END $$;
