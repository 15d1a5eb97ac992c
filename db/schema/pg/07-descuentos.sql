-- A sale's line below its list price by more than the maximum discount in force, judged again on
-- the server as the desk checks each line before it saves (invoices, proformas, tickets, delivery
-- notes and orders; not an order or delivery note to another business unit, nor an invoice on
-- behalf of a supplier). The list price is the server's own, from rows a held login does not write
-- (the article, its price rows and unit equivalences, guarded by V_MODIFICAPRECIO; the rates of
-- TA_COTIZACION; the customer's list and class; the settings, an administrator's), never the
-- line's PRECIO_LISTA or PRECIOOLD. Where the desk may have shown one of several prices (an offer,
-- a VAT rate, the line's own list), the least of them is taken, so that nothing the desk saves is
-- refused. A line above the maximum passes only where "PideClave_Descuentos" is "SI" and a
-- supervisor approved exception "03" of that document and article, asked by the session's user
-- and taken by this transaction. Called by the sale's rules (07-reglas.sql). Run again, every
-- piece is put back as written here.

-- A price class of a row: its cost for class 0, PRECIO1 to PRECIO10 for the others.
CREATE OR REPLACE FUNCTION zq_precio_de_clase(p_fila jsonb, p_clase integer) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(nullif(p_fila ->> CASE WHEN p_clase = 0 THEN 'costo' ELSE 'precio' || p_clase END, '')::numeric, 0)
$$;

-- A currency's rate at a moment as the desk reads it: the row of that moment, else the latest
-- before it; null where there is none or the code names no rate column.
CREATE OR REPLACE FUNCTION zq_cotizacion_de(p_moneda text, p_fecha timestamp) RETURNS numeric
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF btrim(coalesce(p_moneda, '')) COLLATE "C" !~ '^[1-5]$' THEN RETURN NULL; END IF;
    RETURN (SELECT (to_jsonb(c) ->> ('moneda' || btrim(p_moneda)))::numeric FROM TA_COTIZACION c
             WHERE c.FECHA_HORA <= p_fecha ORDER BY c.FECHA_HORA DESC LIMIT 1);
END $$;

-- The least list price without VAT the desk may show for a unit of the article's own unit: of
-- list p_lista (none: the article's row), price class p_clase, on date p_fecha, in a document of
-- currency p_moneda, for p_cantidad units. Null where the server cannot tell (no such article).
CREATE OR REPLACE FUNCTION zq_precio_de_lista(p_articulo text, p_lista text, p_clase integer, p_fecha timestamp,
                                              p_moneda text, p_cantidad numeric) RETURNS numeric
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    art jsonb;
    fila jsonb;
    de_lista boolean;
    desde_lista boolean;
    oferta integer := trunc(zq_importe_ajuste('ClasePrecioOferta'))::integer;
    clases integer[] := ARRAY[p_clase];
    paquete numeric[] := ARRAY[1];
    exento boolean;
    mon text;
    mon_cpte text := coalesce(nullif(btrim(coalesce(p_moneda, '')), ''), '1');
    multiples boolean := zq_ajuste_si('UsaMultilesMonedas');
    finales boolean := zq_ajuste_si('PreciosFinales');
    con_iva_maestro boolean := zq_ajuste_si('MaestroArticuloConIVA');
    clase2_con_iva boolean := zq_ajuste_si('Clase2ConIVA');
    tasa numeric;
    minimo numeric;
    a numeric;
    t numeric;
    i integer;
    q numeric;
BEGIN
    IF p_clase IS NULL OR p_clase < 0 OR p_clase > 8 THEN RETURN NULL; END IF;
    SELECT to_jsonb(m) INTO art FROM V_MA_ARTICULOS m WHERE m.IDARTICULO = rpad(btrim(p_articulo), 25)::bpchar LIMIT 1;
    IF art IS NULL THEN RETURN NULL; END IF;
    exento := coalesce((art ->> 'exento')::numeric, 0) <> 0;
    -- Prices with VAT lose it at the line's rate or the company's: the larger of the article's and
    -- the company's gives the least price.
    tasa := greatest(coalesce((art ->> 'tasaiva')::numeric, 0), zq_importe_ajuste('PIVA'));
    de_lista := btrim(coalesce(p_lista, '')) <> '';
    IF de_lista THEN
        SELECT to_jsonb(v) INTO fila FROM VT_MA_PRECIOS_ARTICULOS v
         WHERE v.IDARTICULO = rpad(btrim(p_articulo), 25)::bpchar AND v.IDLISTA = lpad(btrim(p_lista), 4)::bpchar AND v.TIPOLISTA = 'V'
         LIMIT 1;
    END IF;
    desde_lista := de_lista AND fila IS NOT NULL;
    IF desde_lista THEN
        -- A dated offer turns the line to the offer class; quantity offers to classes 9 and 10.
        IF oferta BETWEEN 1 AND 10 AND fila ->> 'fhofertadesde' IS NOT NULL AND p_fecha::date >= (fila ->> 'fhofertadesde')::timestamp::date
           AND (fila ->> 'fhofertahasta' IS NULL OR p_fecha::date <= (fila ->> 'fhofertahasta')::timestamp::date) THEN
            clases := clases || oferta;
            paquete := paquete || 1::numeric;
        END IF;
        IF coalesce(p_cantidad, 0) > 0 AND NOT zq_ajuste_si('OfertaPorDescuento') THEN
            FOR i IN 2..3 LOOP
                q := coalesce((fila ->> ('cantidadof' || i))::numeric, 0);
                IF q <= 0 THEN CONTINUE; END IF;
                IF zq_ajuste_si('OfertaCantidadPrecioUnitario') THEN
                    IF p_cantidad >= q THEN clases := clases || (7 + i); paquete := paquete || 1::numeric; END IF;
                ELSIF round(q) <> 0 AND round(p_cantidad)::bigint % round(q)::bigint = 0 THEN
                    clases := clases || (7 + i);
                    paquete := paquete || greatest(round(q), 1);
                END IF;
            END LOOP;
        END IF;
        mon := btrim(coalesce(fila ->> 'idmoneda', ''));
    ELSE
        -- No list, or the article not in it: the article's own row (the base list).
        IF NOT de_lista AND oferta BETWEEN 1 AND 10 AND zq_precio_de_clase(art, oferta) > 0 THEN
            clases := clases || oferta;
            paquete := paquete || 1::numeric;
        END IF;
        fila := art;
        mon := btrim(coalesce(art ->> 'moneda', ''));
    END IF;
    IF mon = '0' THEN mon := '1'; END IF;
    FOR i IN 1..array_length(clases, 1) LOOP
        a := zq_precio_de_clase(fila, clases[i]);
        -- A price in another currency than a local document's, at the day's rate (none: as it is).
        IF multiples AND trunc(zq_importe_ajuste_texto(mon_cpte)) <= 1 AND mon <> mon_cpte THEN
            t := zq_cotizacion_de(mon, p_fecha);
            IF t > 0 THEN a := a * t; END IF;
        END IF;
        IF finales THEN a := a - coalesce((fila ->> 'impuestos')::numeric, 0); END IF;
        IF desde_lista THEN
            IF clases[i] <> 0 AND coalesce((fila ->> 'coniva')::numeric, 0) <> 0 AND NOT exento THEN a := a / (1 + tasa / 100); END IF;
        ELSIF ((clases[i] = 2 AND clase2_con_iva) OR con_iva_maestro) AND NOT exento AND clases[i] >= 1 THEN
            a := a / (1 + tasa / 100);
        END IF;
        a := a / paquete[i];
        minimo := least(coalesce(minimo, a), a);
    END LOOP;
    RETURN minimo;
END $$;

-- A text read as the desk's Val reads a code: its leading number, 0 for none.
CREATE OR REPLACE FUNCTION zq_importe_ajuste_texto(p_texto text) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(substring(btrim(coalesce(p_texto, '')) COLLATE "C" FROM '^[+-]?[0-9]+(?:\.[0-9]*)?')::numeric, 0)
$$;

-- The maximum discount of a document of type p_tc: the least of its seller's (V_TA_VENDEDORES)
-- and its sale condition's (V_TA_CPRA_VTA) maximums above 0, capped by "MaxDto" ("MaxDtoProforma"
-- for a proforma) when that is above 0; the setting where neither gives one. 100 is no limit.
CREATE OR REPLACE FUNCTION zq_descuento_maximo_de(p_tc text, p_vendedor text, p_condicion text) RETURNS numeric
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    ajuste numeric := zq_importe_ajuste(CASE WHEN upper(btrim(p_tc)) = 'FP' THEN 'MaxDtoProforma' ELSE 'MaxDto' END);
    propio numeric;
BEGIN
    SELECT min(x) INTO propio FROM (VALUES
        ((SELECT v.DTO_MAXIMO FROM V_TA_VENDEDORES v WHERE btrim(coalesce(p_vendedor, '')) <> ''
                                                       AND v.IDVENDEDOR = lpad(btrim(p_vendedor), 4)::bpchar LIMIT 1)),
        ((SELECT c.DTOMAXIMO FROM V_TA_CPRA_VTA c WHERE btrim(coalesce(p_condicion, '')) <> ''
                                                    AND c.IDCOND_CPRA_VTA = lpad(btrim(p_condicion), 4)::bpchar LIMIT 1))) k(x)
     WHERE x > 0;
    IF propio IS NULL THEN RETURN ajuste; END IF;
    IF ajuste > 0 THEN RETURN least(propio, ajuste); END IF;
    RETURN propio;
END $$;

-- Whether this transaction took a supervisor's approval of exception p_motivo for article
-- p_articulo of document p_tc p_id, asked by the session's own user, for account p_cuenta, and
-- for a document of a total p_importe at least: the approver read the request's total, and a
-- cheaper document gives more than he saw (the request says nothing of the line's price).
DROP FUNCTION IF EXISTS zq_excepcion_aprobada(text, text, text, text, text);
CREATE OR REPLACE FUNCTION zq_excepcion_aprobada(p_tc text, p_id text, p_motivo text, p_cuenta text, p_articulo text, p_importe numeric)
    RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM ZQ_EXCEPCIONES_APROBADAS z
                    WHERE z.XACT = pg_current_xact_id() AND z.TC = upper(btrim(p_tc)) AND z.IDCOMPROBANTE = upper(btrim(p_id))
                      AND z.MOTIVO = p_motivo AND z.IDARTICULO = upper(btrim(coalesce(p_articulo, ''))) AND z.IDARTICULO <> ''
                      AND zq_es_usuario_sesion(z.SOLICITANTE)
                      AND zq_rol_en_grupo(current_database() || '.' || upper(z.APROBADOR), 'supervisores')
                      AND upper(z.CUENTA) = upper(btrim(coalesce(p_cuenta, '')))
                      AND z.IMPORTE IS NOT NULL AND coalesce(p_importe, 0) >= z.IMPORTE - 0.005);
END $$;

-- How many of the article's own unit p_unidad_articulo a unit p_unidad of article p_articulo
-- holds, through its equivalences (S_TA_EQUIV); 1 for a blank unit or the article's own, null
-- where there is none.
CREATE OR REPLACE FUNCTION zq_unidades_del_articulo(p_articulo text, p_unidad text, p_unidad_articulo text) RETURNS numeric
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    IF btrim(coalesce(p_unidad, '')) IN ('', btrim(coalesce(p_unidad_articulo, ''))) THEN RETURN 1; END IF;
    RETURN (SELECT min(q.k) FROM (
                SELECT q.COEFICIENTE::numeric AS k FROM S_TA_EQUIV q
                 WHERE q.IDARTICULO = rpad(btrim(p_articulo), 25)::bpchar AND upper(btrim(q.IDUNIDAD::text)) = upper(btrim(p_unidad))
                   AND upper(btrim(q.IDUNIDAD_EQUIV::text)) = upper(btrim(coalesce(p_unidad_articulo, ''))) AND q.COEFICIENTE > 0
                UNION ALL
                SELECT 1 / q.COEFICIENTE::numeric FROM S_TA_EQUIV q
                 WHERE q.IDARTICULO = rpad(btrim(p_articulo), 25)::bpchar AND upper(btrim(q.IDUNIDAD::text)) = upper(btrim(coalesce(p_unidad_articulo, '')))
                   AND upper(btrim(q.IDUNIDAD_EQUIV::text)) = upper(btrim(p_unidad)) AND q.COEFICIENTE > 0) q);
END $$;

-- The reference each stored sale's article was weighed against, written by the save's judge
-- alone (no group has any right on it): the list price it was judged against, or its own price
-- where a supervisor's approval let it below that; null for an article of a document the rule
-- does not weigh (a quote, a transfer to another business unit, a foreign currency's document).
-- A document the owner's or an administrator's login stored has none: its own prices stand.
CREATE TABLE IF NOT EXISTS ZQ_REFERENCIA_DESCUENTO (
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    IDARTICULO text NOT NULL,
    REFERENCIA numeric,
    CONSTRAINT PK_ZQ_REFERENCIA_DESCUENTO PRIMARY KEY (TC, IDCOMPROBANTE, IDARTICULO)
);

-- Each new line of the save's sales against its list price and the maximum discount of its
-- document. A line's price P is its IMPORTE_S_IVA less its own PORCDTO, in the article's own unit
-- (through the article's equivalence of the line's unit); its list price L the least of the
-- server's list price (zq_precio_de_lista: the customer's list and class; the header's where the
-- settings or the user's rights let the desk change them; the line's own list where
-- "V_ListaPreciosPorItemArticulos" is "SI") and the price of the article on the documents it is
-- made from (their IMPORTE_S_IVA in the article's unit) where the rule weighed them when a
-- clerk's save stored them, or the owner or an administrator stored them: a quote's price vouches
-- for nothing (ZQ_REFERENCIA_DESCUENTO keeps what each clerk's save weighed); and, in a
-- modification, the reference the stored document's last save was weighed against (the owner's
-- document: its price), so that repeated modifications never take the maximum off again. An
-- article with lines both sold and given back is one line where its net quantity is above 0: its
-- net amount over its net quantity. Its discount is 100 (L - P) / L plus the header's discount
-- percentages above 0; within the desk's margins (0.1 on the line's amount, the least price to
-- one decimal, a list price of 0) it passes. A line given back, weighed alone, pays back at most
-- the maximum above the greatest of those list prices and the prices of the documents it comes
-- from: above that the customer gets more than a sale below the list would give him. A line
-- above the maximum passes only by a supervisor's approval of exception "03" of its document and
-- article, for a total the document reaches (zq_excepcion_aprobada). Each document of the save
-- then keeps, per article, the reference it was weighed against.
CREATE OR REPLACE FUNCTION zq_juzga_descuentos_de_la_grabacion(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    f record;
    pide boolean := zq_ajuste_si('PideClave_Descuentos');
    por_item boolean := zq_ajuste_si('V_ListaPreciosPorItemArticulos');
    cambia_clase boolean := btrim(coalesce(zq_ajuste_datos('V_ModificaCPrecio'), '')) <> ''
                            AND upper(btrim(zq_ajuste_datos('V_ModificaCPrecio'))) <> 'NO';
    cambia_lista boolean := EXISTS (SELECT 1 FROM TA_USUARIOS u WHERE upper(btrim(u.NOMBRE::text)) = upper(btrim(zq_usuario_sesion()))
                                                                 AND coalesce(u.MODIFICALISTAPRECIOS, 0) <> 0);
    clase_defecto text := btrim(coalesce(zq_ajuste_datos('ClaseDePrecioDefault'), ''));
    referencias jsonb := '[]';
    aprobado boolean;
BEGIN
    FOR f IN
        SELECT x.*,
               CASE WHEN x.devuelve THEN 100 * (x.precio - x.tope) / nullif(x.tope, 0)
                    ELSE 100 * (x.lista - x.precio) / nullif(x.lista, 0) + x.dto_cabecera END AS dto,
               -- Beyond the desk's margins and above the maximum (a list price of 0 passes).
               x.maximo <> 100 AND x.precio IS NOT NULL
               AND CASE WHEN x.devuelve
                        THEN x.tope > 0 AND abs(x.tope * x.cantidad - x.precio * x.cantidad) > 0.1
                             AND round(x.tope + x.tope * x.maximo / 100, 1) < round(x.precio, 1)
                             AND round(100 * (x.precio - x.tope) / nullif(x.tope, 0), 2) > round(x.maximo, 2)
                        ELSE x.lista > 0 AND abs(x.lista * x.cantidad - x.precio * x.cantidad) > 0.1
                             AND NOT (x.dto_cabecera = 0 AND round(x.lista - x.lista * x.maximo / 100, 1) <= round(x.precio, 1))
                             AND round(100 * (x.lista - x.precio) / nullif(x.lista, 0) + x.dto_cabecera, 2) > round(x.maximo, 2) END AS excede
          -- An article sold and given back in one document is weighed as one line: its net
          -- amount over its net quantity, at the least of its lines' list prices.
          FROM (SELECT y.tc, y.id, y.cuenta, y.total, y.articulo, y.maximo, y.dto_cabecera,
                       NOT y.neto AND y.cantidad < 0 AND y.tope IS NOT NULL AS devuelve, y.tope,
                       CASE WHEN y.neto THEN y.cantidad_neta ELSE y.cantidad END AS cantidad,
                       CASE WHEN y.neto THEN y.importe_neto / y.cantidad_neta ELSE y.precio END AS precio,
                       CASE WHEN y.neto THEN y.lista_menor ELSE y.lista END AS lista
                  FROM (SELECT z.*, bool_or(z.cantidad < 0) OVER w AND bool_or(z.cantidad > 0) OVER w AND count(z.precio) OVER w = count(*) OVER w
                                    AND sum(z.cantidad) OVER w > 0 AS neto,
                               sum(z.cantidad) OVER w AS cantidad_neta, sum(z.precio * z.cantidad) OVER w AS importe_neto,
                               min(z.lista) OVER w AS lista_menor, row_number() OVER w AS orden
          FROM (SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, btrim(s.CUENTA::text) AS cuenta, s.IMPORTE::numeric AS total,
                       btrim(l.IDARTICULO::text) AS articulo,
                       m.maximo::numeric AS maximo, coalesce(l.CANTIDAD, 0)::numeric AS cantidad, u.precio, e.dto_cabecera,
                       k.lista, k.tope
                  FROM zq_borrador.v_mv_cpte s
                  JOIN zq_borrador.v_mv_cpteinsumos l ON l.TC = s.TC AND l.IDCOMPROBANTE = s.IDCOMPROBANTE AND l.zq_real IS NULL AND NOT l.zq_borrado
                  JOIN V_MA_ARTICULOS a ON a.IDARTICULO = l.IDARTICULO
                  LEFT JOIN MA_CUENTASADIC cta ON cta.CODIGO = s.CUENTA
                 CROSS JOIN LATERAL (SELECT zq_descuento_maximo_de(s.TC::text, s.IDVENDEDOR::text, s.IDCOND_CPRA_VTA::text) AS maximo) m
                 -- A header discount below 0 does not give back a line's discount.
                 CROSS JOIN LATERAL (SELECT (greatest(coalesce(s.PORCDESCUENTO1, 0), 0) + greatest(coalesce(s.PORCDESCUENTO2, 0), 0)
                                            + greatest(coalesce(s.PORCDESCUENTO3, 0), 0) + greatest(coalesce(s.PORCDESCUENTO4, 0), 0))::numeric
                                     AS dto_cabecera) e
                 -- The line's price in the article's unit: the least its columns charge (07-importes.sql); none
                 -- where its unit has no equivalence.
                 CROSS JOIN LATERAL (
                       SELECT zq_precio_cobrado_de_la_linea(l.IMPORTE_S_IVA, l.IMPORTE, l.TOTAL, l.CANTIDAD, l.PORCDTO) /
                              zq_unidades_del_articulo(l.IDARTICULO::text, l.IDUNIDAD::text, a.IDUNIDAD::text) AS precio) u
                 -- The price class: the customer's, else the default; the header's where the settings let the desk change it.
                 CROSS JOIN LATERAL (SELECT ARRAY(SELECT DISTINCT clase FROM (VALUES
                           (trunc(zq_importe_ajuste_texto(coalesce(nullif(btrim(coalesce(cta.CLASE::text, '')), ''), clase_defecto)))::integer),
                           (CASE WHEN cambia_clase THEN trunc(zq_importe_ajuste_texto(s.CLASEPR::text))::integer END)) v(clase)
                       WHERE clase IS NOT NULL) AS clases) cl
                 -- The list price (the least), and the most a line given back may pay (the greatest of
                 -- the list prices and the prices of the documents it comes from).
                 CROSS JOIN LATERAL (
                       SELECT min(q.c) AS lista, max(q.d) AS tope FROM (
                            SELECT r.c, r.c AS d FROM (
                                SELECT zq_precio_de_lista(l.IDARTICULO::text, li, clase, coalesce(s.FECHA, localtimestamp), s.MONEDA::text,
                                                          coalesce(l.CANTIDAD, 0)) AS c
                                  FROM (SELECT DISTINCT li FROM (VALUES (coalesce(cta.IDLISTA::text, '')),
                                                                         (CASE WHEN cambia_lista OR btrim(coalesce(cta.IDLISTA::text, '')) = ''
                                                                               THEN coalesce(s.IDLISTA::text, '') END),
                                                                         (CASE WHEN por_item AND btrim(coalesce(l.IDLISTA::text, '')) <> ''
                                                                               THEN l.IDLISTA::text END)) w(li)
                                         WHERE li IS NOT NULL) ls
                                 CROSS JOIN unnest(cl.clases) clase) r
                            UNION ALL
                            -- The article on the documents this one is made from (none is 0, as the desk loads
                            -- it: a list price of 0 passes), where the rule weighed it or the owner stored it;
                            -- on its stored self, the reference its last save was weighed against (the owner's:
                            -- its price). A return pays back at most an origin's price.
                            SELECT CASE WHEN ref.IDARTICULO IS NULL THEN o.precio WHEN o.propio THEN ref.REFERENCIA
                                        WHEN ref.REFERENCIA IS NOT NULL THEN o.precio END,
                                   CASE WHEN NOT o.propio AND (ref.IDARTICULO IS NULL OR ref.REFERENCIA IS NOT NULL) THEN o.precio END
                              FROM (SELECT o.TC, o.IDCOMPROBANTE, o.IDARTICULO, o.TC = s.TC AND o.IDCOMPROBANTE = s.IDCOMPROBANTE AS propio,
                                           coalesce(o.IMPORTE_S_IVA, 0)::numeric
                                           / zq_unidades_del_articulo(o.IDARTICULO::text, o.IDUNIDAD::text, a.IDUNIDAD::text) AS precio
                                      FROM V_MV_CPTEINSUMOS o
                                     WHERE o.IDARTICULO = l.IDARTICULO
                                       AND ((o.TC = s.TCORIGEN AND o.IDCOMPROBANTE = s.COMPROBANTEORIGEN)
                                            OR EXISTS (SELECT 1 FROM zq_borrador.mv_aplicacion ap
                                                        WHERE NOT ap.zq_borrado AND ap.TC = s.TC AND ap.IDCOMPROBANTE = s.IDCOMPROBANTE
                                                          AND ap.TCO_ORIGEN = o.TC AND ap.IDCOMPROBANTE_ORIGEN = o.IDCOMPROBANTE)
                                            OR (o.TC = s.TC AND o.IDCOMPROBANTE = s.IDCOMPROBANTE
                                                AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados)))) o
                              LEFT JOIN ZQ_REFERENCIA_DESCUENTO ref
                                ON ref.TC = upper(btrim(o.TC::text)) AND ref.IDCOMPROBANTE = upper(btrim(o.IDCOMPROBANTE::text))
                               AND ref.IDARTICULO = upper(btrim(o.IDARTICULO::text))) q) k
                 WHERE s.zq_real IS NULL AND NOT s.zq_borrado
                   -- (not an order or a transfer to another business unit, nor an invoice on a supplier's behalf)
                   AND zq_es_venta_cobrada(s.TC::text, s.CUENTA, s.UNEGOCIO::text, s.UNEGOCIO_DESTINO::text)
                   -- A foreign currency's document: its stored amounts are not the desk's.
                   AND trunc(zq_importe_ajuste_texto(s.MONEDA::text)) <= 1
                   AND coalesce(l.CANTIDAD, 0) <> 0) z
                WINDOW w AS (PARTITION BY z.tc, z.id, z.articulo)) y
                 WHERE NOT y.neto OR y.orden = 1) x
         WHERE x.lista IS NOT NULL
    LOOP
        aprobado := false;
        IF f.excede THEN
            aprobado := pide AND zq_excepcion_aprobada(f.tc, f.id, '03', f.cuenta, f.articulo, f.total);
            IF NOT aprobado AND f.devuelve THEN
                PERFORM zq_rechaza_grabacion(p_tc, p_id, format('Articulo: %s No se puede devolver a un precio mayor al %s %% sobre el de lista en %s %s '
                                                                '(precio de lista %s, precio ingresado %s, recargo calculado %s)%s',
                                                                f.articulo, round(f.maximo, 2), btrim(f.tc), btrim(f.id), round(f.tope, 2),
                                                                round(f.precio, 2), round(f.dto, 2),
                                                                CASE WHEN pide THEN ': lo autoriza un supervisor' ELSE '' END));
            ELSIF NOT aprobado THEN
                PERFORM zq_rechaza_grabacion(p_tc, p_id, format('Articulo: %s No se puede ingresar un descuento mayor al %s %% en %s %s '
                                                                '(precio de lista %s, precio ingresado %s, dto calculado %s)%s',
                                                                f.articulo, round(f.maximo, 2), btrim(f.tc), btrim(f.id), round(f.lista, 2),
                                                                round(f.precio, 2), round(f.dto, 2),
                                                                CASE WHEN pide THEN ': lo autoriza un supervisor' ELSE '' END));
            END IF;
        END IF;
        -- A sale the approval let below its list vouches for its own price; a return for its list.
        referencias := referencias || jsonb_build_object('tc', upper(btrim(f.tc)), 'id', upper(btrim(f.id)), 'a', upper(f.articulo),
                                                         'r', CASE WHEN aprobado AND NOT f.devuelve THEN least(f.lista, f.precio) ELSE f.lista END);
    END LOOP;
    -- Every article of the save's documents: what it was weighed against, none where it was not.
    INSERT INTO ZQ_REFERENCIA_DESCUENTO (TC, IDCOMPROBANTE, IDARTICULO, REFERENCIA)
    SELECT d.tc, d.id, d.a,
           (SELECT min((r ->> 'r')::numeric) FROM jsonb_array_elements(referencias) r
             WHERE r ->> 'tc' = d.tc AND r ->> 'id' = d.id AND r ->> 'a' = d.a)
      FROM (SELECT DISTINCT upper(btrim(s.TC::text)) AS tc, upper(btrim(s.IDCOMPROBANTE::text)) AS id, upper(btrim(l.IDARTICULO::text)) AS a
              FROM zq_borrador.v_mv_cpte s
              JOIN zq_borrador.v_mv_cpteinsumos l ON l.TC = s.TC AND l.IDCOMPROBANTE = s.IDCOMPROBANTE AND l.zq_real IS NULL AND NOT l.zq_borrado
             WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND btrim(coalesce(l.IDARTICULO::text, '')) <> '') d
    ON CONFLICT (TC, IDCOMPROBANTE, IDARTICULO) DO UPDATE SET REFERENCIA = EXCLUDED.REFERENCIA;
END $$;

CREATE OR REPLACE FUNCTION zq_protege_descuentos_de_venta() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    f text;
BEGIN
    FOREACH f IN ARRAY ARRAY['zq_cotizacion_de(text, timestamp)',
                             'zq_precio_de_lista(text, text, integer, timestamp, text, numeric)',
                             'zq_descuento_maximo_de(text, text, text)',
                             'zq_excepcion_aprobada(text, text, text, text, text, numeric)',
                             'zq_unidades_del_articulo(text, text, text)',
                             'zq_juzga_descuentos_de_la_grabacion(text, text, text[])'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
    REVOKE ALL ON ZQ_REFERENCIA_DESCUENTO FROM PUBLIC;
END $$;
