-- What a sale charges, tied to its lines' prices as the desk computes them: the price a line's
-- own columns imply (weighed by the discount rule, 07-descuentos.sql), the advance a header
-- applies no more than its account's advance invoices, and the customer's rows of its ledger
-- entry its total. The desk writes each of them from the same grid and totals: a line's IMPORTE
-- is its unit price without VAT (with VAT on a B or C letter), its TOTAL that price times the
-- quantity less the line's discount; the header's IMPORTE the nets less its discounts and
-- advance plus VAT, taxes and perceptions; the entry's customer row that total. Called by the
-- sale's rules (07-reglas.sql). Run again, every piece is put back as written here.

-- The least unit price after its own discount, without VAT, that a line's columns imply: its
-- IMPORTE_S_IVA less PORCDTO; on a line sold (quantity above 0) also its IMPORTE less PORCDTO
-- and its TOTAL over its quantity, each no less than that price as the desk writes them. Where
-- "PreciosFinales" is "SI" the desk takes the perceptions out of IMPORTE and TOTAL, and only
-- IMPORTE_S_IVA is weighed. A line given back keeps its IMPORTE_S_IVA: its TOTAL carries VAT on
-- a B letter, and a larger return would weigh a sale beside it as discounted.
CREATE OR REPLACE FUNCTION zq_precio_cobrado_de_la_linea(p_importe_s_iva numeric, p_importe numeric, p_total numeric,
                                                          p_cantidad numeric, p_porcdto numeric) RETURNS numeric
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    resto numeric := 1 - least(greatest(coalesce(p_porcdto, 0), 0), 100) / 100;
    precio numeric := coalesce(p_importe_s_iva, 0) * (1 - greatest(coalesce(p_porcdto, 0), 0) / 100);
BEGIN
    IF coalesce(p_cantidad, 0) <= 0 OR zq_ajuste_si('PreciosFinales') THEN RETURN precio; END IF;
    IF p_importe IS NOT NULL THEN precio := least(precio, p_importe * resto); END IF;
    IF p_total IS NOT NULL THEN precio := least(precio, p_total / p_cantidad); END IF;
    RETURN precio;
END $$;

-- The sale documents of the save whose amounts are weighed: invoices, proformas, tickets,
-- delivery notes and orders, not an order or delivery note to another business unit nor an
-- invoice on a supplier's behalf: the ones the discount rule weighs too.
CREATE OR REPLACE FUNCTION zq_es_venta_cobrada(p_tc text, p_cuenta bpchar, p_unegocio text, p_unegocio_destino text) RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    RETURN upper(btrim(coalesce(p_tc, ''))) IN ('FC', 'FP', 'TK', 'TKFC', 'RM', 'NP')
       AND NOT (upper(btrim(p_tc)) IN ('NP', 'RM') AND btrim(coalesce(p_unegocio_destino, '')) <> ''
                AND upper(btrim(p_unegocio_destino)) <> upper(btrim(coalesce(p_unegocio, ''))))
       AND NOT EXISTS (SELECT 1 FROM MA_CUENTAS c WHERE c.CODIGO = p_cuenta AND upper(btrim(coalesce(c.TIPOVISTA::text, ''))) = 'PR');
END $$;

-- Which bound a header's total is held to: 'minimo' for what charges the customer (an invoice,
-- proforma, ticket, delivery note, debit note, and an order where the credit check weighs it:
-- a supervisor is asked), 'maximo' for what credits it (a credit note, a proforma's credit
-- note); null for a supplier's account or an order or delivery note to another business unit.
CREATE OR REPLACE FUNCTION zq_cota_del_total(p_tc text, p_cuenta bpchar, p_unegocio text, p_unegocio_destino text) RETURNS text
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    tc text := upper(btrim(coalesce(p_tc, '')));
BEGIN
    IF EXISTS (SELECT 1 FROM MA_CUENTAS c WHERE c.CODIGO = p_cuenta AND upper(btrim(coalesce(c.TIPOVISTA::text, ''))) = 'PR') THEN RETURN NULL; END IF;
    IF tc IN ('NC', 'NCFP') THEN RETURN 'maximo'; END IF;
    IF tc = 'NP' AND upper(zq_ajuste_datos('PideClave_LimiteCredito')) IN ('', 'NO') THEN RETURN NULL; END IF;
    IF tc = 'ND' OR zq_es_venta_cobrada(p_tc, p_cuenta, p_unegocio, p_unegocio_destino) THEN RETURN 'minimo'; END IF;
    RETURN NULL;
END $$;

-- What the article lines a header keeps (the proposal's and the stored ones it leaves) charge, as
-- the desk totals them: neto, their prices less their own discounts times their quantities;
-- con_iva, each with the VAT the desk adds for certain (the article's TASAIVA, else the
-- company's "PIVA"; none on a proforma, a letter other than A, B or M (a delivery note's R
-- bears it), an exempt customer
-- (EXENTOIVAARTICULOS, condition 7), a company of condition 5 or 7, an exempt article, one
-- exempt by law for a customer of condition 3 or 5, an order's "PROFORMA" article); tasa, the
-- greatest rate the document bears (0 where it bears none), for what it takes off; tope, the
-- most the lines credit: each article's net quantity over its lines, at its dearest line, with the greatest
-- of the article's and the company's rates (half again for a customer of condition 2 or 6),
-- its perception's percentage and its internal taxes; unidades, each article's net quantity.
CREATE OR REPLACE FUNCTION zq_cobro_de_las_lineas(p_tc bpchar, p_id bpchar, p_cuenta bpchar,
                                                   OUT neto numeric, OUT con_iva numeric, OUT tasa numeric,
                                                   OUT tope numeric, OUT unidades numeric)
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    tc text := upper(btrim(p_tc::text));
    letra text := upper(right(btrim(p_id::text), 1));
    general numeric := greatest(coalesce(zq_importe_ajuste('PIVA'), 0), 0);
    condicion text;
    exento_cliente boolean;
    grava boolean;
    recargo numeric;
BEGIN
    SELECT btrim(coalesce(d.IVA::text, '')), coalesce(d.EXENTOIVAARTICULOS, 0) <> 0 INTO condicion, exento_cliente
      FROM MA_CUENTASADIC d WHERE d.CODIGO = p_cuenta;
    condicion := coalesce(condicion, '');
    -- (a delivery note, letter R, is valued with VAT as an invoice is)
    grava := (letra IN ('A', 'B', 'M') OR tc = 'RM') AND tc NOT IN ('FP', 'NCFP') AND NOT coalesce(exento_cliente, false) AND condicion <> '7'
             AND btrim(coalesce(zq_ajuste_datos('CONDIVA'), '')) NOT IN ('5', '7')
             AND btrim(coalesce(zq_ajuste_datos('CONDIVAEMPRESA'), '')) NOT IN ('5', '7');
    recargo := CASE WHEN condicion IN ('2', '6') THEN 1.5 ELSE 1 END;
    -- (each article by its net over its lines: an article sold and given back in the same
    -- document widens neither the rounding's margin nor what a credit note may credit)
    SELECT coalesce(sum(a.neto), 0), coalesce(sum(a.con_iva), 0),
           CASE WHEN grava THEN greatest(general, coalesce(max(a.tasa), 0)) ELSE 0 END,
           coalesce(sum(a.tope), 0), coalesce(sum(a.unidades), 0)
      INTO neto, con_iva, tasa, tope, unidades
      FROM (SELECT sum(t.neto) AS neto, sum(t.neto * (1 + t.tasa / 100)) AS con_iva, max(t.tasa) AS tasa,
                   abs(sum(t.cantidad)) * (max(t.precio) * (1 + (greatest(max(t.propia), general) * recargo + max(t.percepcion)) / 100)
                                          + max(t.impuestos)) AS tope,
                   abs(sum(t.cantidad)) AS unidades
      FROM (SELECT l.IDARTICULO AS articulo,
                   coalesce(l.IMPORTE_S_IVA, 0) * (1 - least(greatest(coalesce(l.PORCDTO, 0), 0), 100) / 100) * coalesce(l.CANTIDAD, 0) AS neto,
                   greatest(coalesce(l.IMPORTE_S_IVA, 0), 0) * (1 - least(greatest(coalesce(l.PORCDTO, 0), 0), 100) / 100) AS precio,
                   coalesce(l.CANTIDAD, 0) AS cantidad,
                   CASE WHEN NOT grava OR a.IDARTICULO IS NULL OR coalesce(a.EXENTO, 0) <> 0
                             OR (condicion IN ('3', '5') AND upper(btrim(coalesce(a.PROCEDENCIA::text, ''))) = 'EXENTO LEY')
                             OR (tc = 'NP' AND upper(btrim(coalesce(a.DESCRIPABREV::text, ''))) LIKE 'PROFORMA%') THEN 0
                        ELSE coalesce(nullif(greatest(coalesce(a.TASAIVA, 0), 0)::numeric, 0), general) END AS tasa,
                   greatest(coalesce(a.TASAIVA, 0), 0)::numeric AS propia,
                   greatest(coalesce((SELECT p.PERCEPCION FROM V_TA_PERCEPCION p WHERE p.IDPERCEPCION = a.IDPERCEPCION), 0), 0)::numeric AS percepcion,
                   greatest(coalesce(a.IMPUESTOS, 0), 0) + greatest(coalesce(a.ITC, 0), 0) AS impuestos
              FROM (SELECT n.IDARTICULO, n.IMPORTE_S_IVA, n.PORCDTO, n.CANTIDAD FROM zq_borrador.v_mv_cpteinsumos n
                     WHERE n.TC = p_tc AND n.IDCOMPROBANTE = p_id AND NOT n.zq_borrado
                    UNION ALL
                    SELECT r.IDARTICULO, r.IMPORTE_S_IVA, r.PORCDTO, r.CANTIDAD FROM V_MV_CPTEINSUMOS r
                     WHERE r.TC = p_tc AND r.IDCOMPROBANTE = p_id
                       AND NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos b WHERE b.zq_real = r.ctid)) l
              LEFT JOIN V_MA_ARTICULOS a ON a.IDARTICULO = l.IDARTICULO) t
             GROUP BY t.articulo) a;
END $$;

-- Each new sale document of the save (zq_es_venta_cobrada): the advance it applies
-- (IMPANTICIPO) no more than the stored advance invoices of its account (ANTICIPO 1, not
-- cancelled); an invoice's, proforma's or ticket's total no less than its lines' net; and where an invoice, proforma or ticket debits its customer its total in its
-- entry, the entry's rows on the header's account (debit less credit) are that total, in its
-- money or in local money at its rate.
CREATE OR REPLACE FUNCTION zq_juzga_importes_de_la_grabacion(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    f record;
BEGIN
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, s.IMPANTICIPO::numeric AS anticipo,
           coalesce((SELECT sum(a.IMPORTE)::numeric FROM V_MV_CPTE a
                      WHERE a.CUENTA = s.CUENTA AND coalesce(a.ANTICIPO, 0) = 1 AND coalesce(a.ANULADA, 0) = 0
                        AND coalesce(a.IDCOMPLEMENTO, 0) = 0 AND upper(btrim(a.TC::text)) IN ('FC', 'TK', 'TKFC')), 0) AS anticipos
      INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND coalesce(s.IMPANTICIPO, 0) > 0
       AND zq_es_venta_cobrada(s.TC::text, s.CUENTA, s.UNEGOCIO::text, s.UNEGOCIO_DESTINO::text)
       AND s.IMPANTICIPO > coalesce((SELECT sum(a.IMPORTE) FROM V_MV_CPTE a
                                      WHERE a.CUENTA = s.CUENTA AND coalesce(a.ANTICIPO, 0) = 1 AND coalesce(a.ANULADA, 0) = 0
                                        AND coalesce(a.IDCOMPLEMENTO, 0) = 0 AND upper(btrim(a.TC::text)) IN ('FC', 'TK', 'TKFC')), 0) + 0.005
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s aplica un anticipo de %s y la cuenta tiene facturas de anticipo por %s',
                                                        btrim(f.tc), btrim(f.id), round(f.anticipo, 2), round(f.anticipos, 2)));
    END IF;
    -- The header's total no less than what its article lines charge without VAT (VAT, taxes and
    -- perceptions only add to it): each line's IMPORTE_S_IVA less its discount times its quantity,
    -- less the articles' and the global header discounts (each taken within 0 and 100), less the
    -- negative other concepts and the advance; within the desk's rounding of a cent a unit. Then
    -- no less than that with the VAT the desk adds for certain, the concepts and the advance taken
    -- off at the document's greatest rate. A credit note's total no more than what its lines credit
    -- with the most VAT, perceptions and taxes the desk adds, plus its other concepts as written
    -- (the desk lets them be typed) with VAT.
    FOR f IN
        SELECT x.tc, x.id, x.cota, x.importe, x.unidades, x.positivos, x.con_lineas,
               (x.neto * x.descuento + x.negativos - x.anticipo) AS neto,
               (x.con_iva * x.descuento + (x.negativos - x.anticipo) * (1 + x.tasa / 100)) AS con_iva,
               (x.tope + x.positivos * (1 + x.tasa_alta / 100)) AS tope
          FROM (SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, coalesce(s.IMPORTE, 0)::numeric AS importe,
                       zq_cota_del_total(s.TC::text, s.CUENTA, s.UNEGOCIO::text, s.UNEGOCIO_DESTINO::text) AS cota,
                       ((1 - least(greatest(coalesce(s.PORCDESCUENTO3, 0), 0), 100)::numeric / 100)
                        * (1 - least(greatest(coalesce(s.PORCDESCUENTO1, 0), 0), 100)::numeric / 100)) AS descuento,
                       greatest(coalesce(s.IMPANTICIPO, 0), 0)::numeric AS anticipo,
                       l.neto, l.con_iva, l.tasa, l.tope, l.unidades, o.negativos, o.positivos, k.con_lineas,
                       (greatest(coalesce(zq_importe_ajuste('PIVA'), 0), 0, coalesce(l.tasa, 0))
                        * CASE WHEN (SELECT btrim(coalesce(d.IVA::text, '')) FROM MA_CUENTASADIC d WHERE d.CODIGO = s.CUENTA) IN ('2', '6')
                               THEN 1.5 ELSE 1 END)::numeric AS tasa_alta
                  FROM zq_borrador.v_mv_cpte s
                 -- (the lines the document keeps: those the transaction wrote and the stored ones it left)
                 CROSS JOIN LATERAL zq_cobro_de_las_lineas(s.TC, s.IDCOMPROBANTE, s.CUENTA) l
                 CROSS JOIN LATERAL (
                       SELECT coalesce(sum(least(coalesce(t.IMPORTE_S_IVA, 0), 0)), 0)::numeric AS negativos,
                              coalesce(sum(greatest(coalesce(t.IMPORTE_S_IVA, 0), 0)), 0)::numeric AS positivos
                         FROM (SELECT n.IMPORTE_S_IVA FROM zq_borrador.v_mv_cpte_observ n
                                WHERE n.TC = s.TC AND n.IDCOMPROBANTE = s.IDCOMPROBANTE AND NOT n.zq_borrado
                                  AND upper(btrim(coalesce(n.TIPO_OBS::text, ''))) = 'OC'
                               UNION ALL
                               SELECT r.IMPORTE_S_IVA FROM V_MV_CPTE_OBSERV r
                                WHERE r.TC = s.TC AND r.IDCOMPROBANTE = s.IDCOMPROBANTE AND upper(btrim(coalesce(r.TIPO_OBS::text, ''))) = 'OC'
                                  AND NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte_observ b WHERE b.zq_real = r.ctid)) t) o
                 CROSS JOIN LATERAL (
                       SELECT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos n
                                       WHERE n.TC = s.TC AND n.IDCOMPROBANTE = s.IDCOMPROBANTE AND NOT n.zq_borrado)
                              OR EXISTS (SELECT 1 FROM V_MV_CPTEINSUMOS r WHERE r.TC = s.TC AND r.IDCOMPROBANTE = s.IDCOMPROBANTE
                                            AND NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos b WHERE b.zq_real = r.ctid)) AS con_lineas) k
                 -- (a stored header too where the transaction changes what it charges)
                 WHERE NOT s.zq_borrado AND coalesce(s.IDCOMPLEMENTO, 0) = 0
                   AND (s.zq_real IS NULL
                        OR (SELECT ROW(r.IMPORTE, r.PORCDESCUENTO1, r.PORCDESCUENTO3, r.IMPANTICIPO) FROM V_MV_CPTE r WHERE r.ctid = s.zq_real)
                           IS DISTINCT FROM ROW(s.IMPORTE, s.PORCDESCUENTO1, s.PORCDESCUENTO3, s.IMPANTICIPO))
                   AND upper(btrim(s.TC::text)) IN ('FC', 'FP', 'TK', 'TKFC', 'RM', 'NP', 'ND', 'NC', 'NCFP')) x
         WHERE x.cota IS NOT NULL
           -- (a delivery note saved unvalued, total 0, moves no credit; a credit note with no line nor
           -- concept is not bounded here)
           AND NOT (upper(btrim(x.tc)) = 'RM' AND x.importe = 0)
           AND NOT (x.cota = 'maximo' AND NOT x.con_lineas AND x.positivos = 0)
    LOOP
        IF f.cota = 'minimo' AND f.importe < f.neto - 0.02 - 0.01 * f.unidades THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s lleva un total de %s y sus líneas cobran %s sin IVA',
                                                            btrim(f.tc), btrim(f.id), round(f.importe, 2), round(f.neto, 2)));
        ELSIF f.cota = 'minimo' AND f.importe < f.con_iva - 0.02 - 0.01 * f.unidades THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s lleva un total de %s y sus líneas cobran %s con su IVA',
                                                            btrim(f.tc), btrim(f.id), round(f.importe, 2), round(f.con_iva, 2)));
        ELSIF f.cota = 'maximo' AND f.importe > f.tope + 0.02 + 0.01 * f.unidades THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s acredita %s y sus líneas y conceptos suman a lo sumo %s',
                                                            btrim(f.tc), btrim(f.id), round(f.importe, 2), round(f.tope, 2)));
        END IF;
    END LOOP;
    SELECT x.tc, x.id, x.importe, x.cliente INTO f
      FROM (SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, coalesce(s.IMPORTE, 0)::numeric AS importe,
                   zq_importe_local(s.IMPORTE, s.MONEDA::text, s.COTIZACION)::numeric AS local,
                   sum(CASE WHEN a.CUENTA IS DISTINCT FROM s.CUENTA THEN 0
                            WHEN upper(btrim(a."debe-haber"::text)) = 'D' THEN coalesce(a.IMPORTE, 0)
                            ELSE -coalesce(a.IMPORTE, 0) END)::numeric AS cliente,
                   -- (its customer debited the total: an entry without that row is refused by the save's judge)
                   bool_or(a.CUENTA = s.CUENTA AND upper(btrim(a."debe-haber"::text)) = 'D'
                           AND (abs(coalesce(a.IMPORTE, 0) - coalesce(s.IMPORTE, 0)) <= 0.005
                                OR abs(coalesce(a.IMPORTE, 0) - zq_importe_local(s.IMPORTE, s.MONEDA::text, s.COTIZACION)) <= 0.01)) AS debitado
              FROM zq_borrador.v_mv_cpte s
              JOIN zq_borrador.mv_asientos a
                ON a.zq_real IS NULL AND NOT a.zq_borrado
               AND zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                   IN (zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text), zq_clave_marca(zq_tipo_equivalente(s.TC::text), s.IDCOMPROBANTE::text))
             WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND coalesce(s.IDCOMPLEMENTO, 0) = 0
               AND upper(btrim(s.TC::text)) IN ('FC', 'FP', 'TK', 'TKFC')
               AND zq_es_venta_cobrada(s.TC::text, s.CUENTA, s.UNEGOCIO::text, s.UNEGOCIO_DESTINO::text)
             GROUP BY s.TC, s.IDCOMPROBANTE, s.IMPORTE, s.MONEDA, s.COTIZACION) x
     -- (a document in another currency: in its money, or in local money at its rate)
     WHERE x.debitado AND abs(x.cliente - x.importe) > 0.005 AND abs(x.cliente - x.local) > 0.005 * greatest(x.local / nullif(x.importe, 0), 1)
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el asiento de %s %s lleva %s en la cuenta del cliente y el total es %s',
                                                        btrim(f.tc), btrim(f.id), round(f.cliente, 2), round(f.importe, 2)));
    END IF;
END $$;

CREATE OR REPLACE FUNCTION zq_protege_importes_de_venta() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    f text;
BEGIN
    FOREACH f IN ARRAY ARRAY['zq_precio_cobrado_de_la_linea(numeric, numeric, numeric, numeric, numeric)',
                             'zq_es_venta_cobrada(text, bpchar, text, text)',
                             'zq_cota_del_total(text, bpchar, text, text)',
                             'zq_cobro_de_las_lineas(bpchar, bpchar, bpchar)',
                             'zq_juzga_importes_de_la_grabacion(text, text, text[])'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
END $$;
