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
    -- negative other concepts and the advance; within the desk's rounding of a cent a unit.
    SELECT x.tc, x.id, x.importe, x.neto INTO f
      FROM (SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, coalesce(s.IMPORTE, 0)::numeric AS importe,
                   (l.neto * (1 - least(greatest(coalesce(s.PORCDESCUENTO3, 0), 0), 100)::numeric / 100)
                           * (1 - least(greatest(coalesce(s.PORCDESCUENTO1, 0), 0), 100)::numeric / 100)
                    + o.negativos - greatest(coalesce(s.IMPANTICIPO, 0), 0))::numeric AS neto,
                   l.unidades
              FROM zq_borrador.v_mv_cpte s
             -- (the lines the document keeps: those the transaction wrote and the stored ones it left)
             CROSS JOIN LATERAL (
                   SELECT coalesce(sum(coalesce(t.IMPORTE_S_IVA, 0) * (1 - least(greatest(coalesce(t.PORCDTO, 0), 0), 100) / 100)
                                       * coalesce(t.CANTIDAD, 0)), 0)::numeric AS neto,
                          coalesce(sum(abs(coalesce(t.CANTIDAD, 0))), 0)::numeric AS unidades
                     FROM (SELECT n.IMPORTE_S_IVA, n.PORCDTO, n.CANTIDAD FROM zq_borrador.v_mv_cpteinsumos n
                            WHERE n.TC = s.TC AND n.IDCOMPROBANTE = s.IDCOMPROBANTE AND NOT n.zq_borrado
                           UNION ALL
                           SELECT r.IMPORTE_S_IVA, r.PORCDTO, r.CANTIDAD FROM V_MV_CPTEINSUMOS r
                            WHERE r.TC = s.TC AND r.IDCOMPROBANTE = s.IDCOMPROBANTE
                              AND NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos b WHERE b.zq_real = r.ctid)) t) l
             CROSS JOIN LATERAL (
                   SELECT coalesce(sum(least(coalesce(t.IMPORTE_S_IVA, 0), 0)), 0)::numeric AS negativos
                     FROM (SELECT n.IMPORTE_S_IVA FROM zq_borrador.v_mv_cpte_observ n
                            WHERE n.TC = s.TC AND n.IDCOMPROBANTE = s.IDCOMPROBANTE AND NOT n.zq_borrado
                              AND upper(btrim(coalesce(n.TIPO_OBS::text, ''))) = 'OC'
                           UNION ALL
                           SELECT r.IMPORTE_S_IVA FROM V_MV_CPTE_OBSERV r
                            WHERE r.TC = s.TC AND r.IDCOMPROBANTE = s.IDCOMPROBANTE AND upper(btrim(coalesce(r.TIPO_OBS::text, ''))) = 'OC'
                              AND NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte_observ b WHERE b.zq_real = r.ctid)) t) o
             -- (a stored header too where the transaction changes what it charges)
             WHERE NOT s.zq_borrado AND coalesce(s.IDCOMPLEMENTO, 0) = 0
               AND (s.zq_real IS NULL
                    OR (SELECT ROW(r.IMPORTE, r.PORCDESCUENTO1, r.PORCDESCUENTO3, r.IMPANTICIPO) FROM V_MV_CPTE r WHERE r.ctid = s.zq_real)
                       IS DISTINCT FROM ROW(s.IMPORTE, s.PORCDESCUENTO1, s.PORCDESCUENTO3, s.IMPANTICIPO))
               AND upper(btrim(s.TC::text)) IN ('FC', 'FP', 'TK', 'TKFC')
               AND zq_es_venta_cobrada(s.TC::text, s.CUENTA, s.UNEGOCIO::text, s.UNEGOCIO_DESTINO::text)) x
     WHERE x.importe < x.neto - 0.02 - 0.01 * x.unidades
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s lleva un total de %s y sus líneas cobran %s sin IVA',
                                                        btrim(f.tc), btrim(f.id), round(f.importe, 2), round(f.neto, 2)));
    END IF;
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
                             'zq_juzga_importes_de_la_grabacion(text, text, text[])'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
END $$;
