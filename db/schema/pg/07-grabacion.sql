-- The save of a document by a held login: the road that takes what the save's transaction
-- proposed (06-propuesta.sql) and stores it, once it is checked whole against what is stored.
-- The documents of the save are the proposal's new headers (the one named in the call first),
-- and the documents without header its statements post with them (the cost of goods, a
-- mutual's entry, the supplier note of a return, a delivery trip, a components' consumption):
-- every row of every table of the proposal must be one of theirs, or one of the few columns a
-- save closes on the documents they name as origins; anything else refuses the whole save. The
-- server writes what the desk could only claim: the header's user, the numbering row moved past
-- each number taken. The session's last save is kept where no group reaches it: the fiscal
-- printer's undo without approval is of that document alone, once, before the session's next
-- save. Run again, every piece is put back as written here.

-- The document each server session's last save stored, by the session's process and start (a
-- later session with the same process number holds nothing).
CREATE TABLE IF NOT EXISTS ZQ_ULTIMA_GRABACION (
    PID integer NOT NULL,
    INICIO timestamptz NOT NULL,
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    CONSTRAINT PK_ZQ_ULTIMA_GRABACION PRIMARY KEY (PID)
);

-- Whether the session's last save stored p_tc p_idcomprobante and its undo was not taken yet.
CREATE OR REPLACE FUNCTION zq_ultima_grabacion_propia(p_tc text, p_idcomprobante text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM ZQ_ULTIMA_GRABACION u, zq_cae_sesion() s
                    WHERE u.PID = s.pid AND u.INICIO = s.inicio
                      AND u.TC = upper(btrim(coalesce(p_tc, ''))) AND u.IDCOMPROBANTE = upper(btrim(coalesce(p_idcomprobante, ''))));
END $$;

CREATE OR REPLACE FUNCTION zq_olvida_ultima_grabacion() RETURNS void
    LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
    DELETE FROM ZQ_ULTIMA_GRABACION u WHERE u.PID = pg_backend_pid()
$$;

CREATE OR REPLACE FUNCTION zq_anota_ultima_grabacion(p_tc text, p_idcomprobante text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    INSERT INTO ZQ_ULTIMA_GRABACION (PID, INICIO, TC, IDCOMPROBANTE)
    SELECT s.pid, s.inicio, upper(btrim(coalesce(p_tc, ''))), upper(btrim(coalesce(p_idcomprobante, ''))) FROM zq_cae_sesion() s
    ON CONFLICT (PID) DO UPDATE SET INICIO = EXCLUDED.INICIO, TC = EXCLUDED.TC, IDCOMPROBANTE = EXCLUDED.IDCOMPROBANTE;
END $$;

CREATE OR REPLACE FUNCTION zq_rechaza_grabacion(p_tc text, p_id text, p_que text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'El usuario % no puede grabar el comprobante % %: %.', zq_usuario_sesion(), btrim(coalesce(p_tc, '')),
        btrim(coalesce(p_id, '')), p_que
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- A number another desk took, or the numbering passed, while this save was built: the desk's
-- answer to a duplicate key (it numbers the document again and saves once more).
CREATE OR REPLACE FUNCTION zq_rechaza_numero_tomado(p_tc text, p_id text, p_que text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'El comprobante % % no se graba con ese número: %.', btrim(coalesce(p_tc, '')), btrim(coalesce(p_id, '')), p_que
        USING ERRCODE = 'unique_violation';
END $$;

-- The applying (or origin) document of an application row: its number in three columns, or its key.
CREATE OR REPLACE FUNCTION zq_clave_aplicada(p_suc text, p_num text, p_letra text, p_id text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT upper(coalesce(nullif(zq_numero_de(p_suc, p_num, p_letra), ''), btrim(coalesce(p_id, ''))))
$$;

-- The sign a document type moves a customer's balance with (the VAT book's sign of the type).
CREATE OR REPLACE FUNCTION zq_signo_libro(p_tc text) RETURNS integer
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    t text := upper(btrim(coalesce(p_tc, '')));
    c record;
BEGIN
    IF t IN ('NC', 'ENC') THEN RETURN -1; END IF;
    IF t IN ('ND', 'FCC', 'NDC', 'LNDC', 'FC', 'TK', 'TKFC', 'FP', 'FPC') THEN RETURN 1; END IF;
    SELECT v.SIGNO, upper(btrim(coalesce(v.SISTEMA::text, ''))) AS sistema, upper(btrim(coalesce(v.DEBEHABER::text, ''))) AS lado INTO c
      FROM V_TA_CPTE v WHERE v.CODIGO = t::bpchar ORDER BY v.TALONARIO LIMIT 1;
    IF NOT FOUND THEN RETURN 1; END IF;
    IF c.SIGNO IS NOT NULL THEN RETURN CASE WHEN c.SIGNO < 0 THEN -1 ELSE 1 END; END IF;
    IF t IN ('NCC', 'LNCC', 'NCP', 'NCCP') OR (c.sistema = 'VENTAS' AND c.lado = 'H') OR (c.sistema = 'COMPRAS' AND c.lado = 'D') THEN RETURN -1; END IF;
    RETURN 1;
END $$;

-- Whether the save of a document type moves its account's balance (a proforma only where the
-- company registers proformas).
CREATE OR REPLACE FUNCTION zq_tipo_mueve_saldo(p_tc text) RETURNS boolean
    LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT upper(btrim(coalesce(p_tc, ''))) IN ('FC', 'TK', 'TKFC', 'NC', 'ND')
        OR (upper(btrim(coalesce(p_tc, ''))) IN ('FP', 'NCFP') AND upper(zq_ajuste_datos('UsaFacturaProformaSinRegistracion')) <> 'SI')
$$;

-- Which way a type's stock rows may go (its numbering rows' "ES", else the type's own way): in,
-- out, or either where its rows say both.
CREATE OR REPLACE FUNCTION zq_sentido_stock(p_tc text, OUT entra boolean, OUT sale boolean)
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    SELECT coalesce(bool_or(v.signo > 0), false), coalesce(bool_or(v.signo < 0), true) INTO entra, sale
      FROM (SELECT CASE WHEN upper(btrim(coalesce(c.ES::text, ''))) = 'E' THEN 1
                        WHEN upper(btrim(coalesce(c.ES::text, ''))) = 'S' THEN -1
                        WHEN upper(btrim(c.CODIGO::text)) IN ('IR', 'AJP', 'FCC', 'NDC', 'LNDC', 'FPC', 'NC', 'RMC') THEN 1
                        WHEN upper(btrim(c.CODIGO::text)) IN ('VS', 'AJN', 'FC', 'ND', 'FP', 'NCC', 'LNCC', 'RM', 'TR', 'TK', 'TKFC') THEN -1
                        ELSE 1 END AS signo
              FROM V_TA_CPTE c WHERE c.CODIGO = (p_tc COLLATE "C")::bpchar) v;
END $$;

-- What the save's lines of document p_dueno carry of article p_articulo for the stock rows of
-- p_tc p_id, each way, in the line's units and in base units: its own lines (the other way where
-- the rows are another document's, taking back what it gave), and the lines of articles made of
-- it ("*": any ingredient so marked); only the lines of depot p_deposito where p_por_deposito
-- (a line's own depot, else its document's).
CREATE OR REPLACE FUNCTION zq_lineas_del_stock(p_dueno text, p_tc text, p_id text, p_articulo text, p_por_deposito boolean, p_deposito text,
                                               OUT va numeric, OUT vuelve numeric, OUT va_unidades numeric, OUT vuelve_unidades numeric)
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    SELECT coalesce(sum(greatest(l.c, 0)), 0), coalesce(sum(greatest(-l.c, 0)), 0),
           coalesce(sum(greatest(l.c, 0) * l.u), 0), coalesce(sum(greatest(-l.c, 0) * l.u), 0)
      INTO va, vuelve, va_unidades, vuelve_unidades
      FROM (SELECT CASE WHEN n.IDARTICULO = p_articulo::bpchar AND i.IDARTICULO IS NULL
                        THEN CASE WHEN p_dueno = zq_clave_marca(p_tc, p_id) THEN 1 ELSE -1 END * coalesce(n.CANTIDAD, 0)
                        ELSE coalesce(n.CANTIDAD, 0) * coalesce(i.CANTIDAD, 0)::numeric END AS c,
                   -- (a line in its base unit moves that many base units, whatever its coefficient)
                   CASE WHEN upper(zq_ajuste_datos('ConfirmaUDEquiv')) <> 'SI'
                             AND (btrim(coalesce(n.IDUNIDADBASE::text, '')) = ''
                                  OR upper(btrim(coalesce(n.IDUNIDAD::text, ''))) = upper(btrim(n.IDUNIDADBASE::text))) THEN 1
                        ELSE greatest(1, abs(coalesce(n.CANTIDADUD, 1))) END AS u
              FROM zq_borrador.v_mv_cpteinsumos n
              LEFT JOIN V_MA_INSUMOS i ON i.IDARTICULO = n.IDARTICULO
                   AND (i.IDARTICULOINSUMO = p_articulo::bpchar
                        OR (btrim(p_articulo) = '*' AND left(i.IDARTICULOINSUMO::text COLLATE "C", 1) = '*'))
             WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = p_dueno
               AND (n.IDARTICULO = p_articulo::bpchar OR i.IDARTICULO IS NOT NULL)
               AND (NOT p_por_deposito
                    OR zq_mismo_codigo(coalesce(nullif(btrim(n.IDDEPOSITO::text), ''), zq_deposito_del_documento(p_dueno)), p_deposito))) l;
END $$;

-- The depot a document's stock goes from where its line names none: its header's (the proposal's,
-- else the stored one), else the company's default, as the desk takes it.
CREATE OR REPLACE FUNCTION zq_deposito_del_documento(p_clave text) RETURNS text
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    RETURN coalesce(nullif(btrim((SELECT h.IDDEPOSITO::text FROM (
                                      SELECT n.IDDEPOSITO, 0 AS orden FROM zq_borrador.v_mv_cpte n
                                       WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = p_clave
                                      UNION ALL
                                      SELECT r.IDDEPOSITO, 1 FROM V_MV_CPTE r
                                       WHERE r.TC = split_part(p_clave COLLATE "C", '|', 1)::bpchar
                                         AND r.IDCOMPROBANTE = split_part(p_clave COLLATE "C", '|', 2)::bpchar
                                         AND coalesce(r.IDCOMPLEMENTO, 0) = 0) h
                                  ORDER BY h.orden LIMIT 1)), ''),
                    zq_ajuste_datos('DEPOSITODEFAULT'));
END $$;

-- Whether a document type's entry may be the stock road's own: every type stock moves but a
-- sale's or receipt's (they post their own entry and the cost of goods), an order, a quote, a
-- purchase, or a voucher another road stores.
CREATE OR REPLACE FUNCTION zq_asienta_stock(p_tc text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$
    SELECT upper(btrim(coalesce(p_tc, ''))) NOT IN ('', 'FC', 'TK', 'TKFC', 'FP', 'NC', 'NCP', 'ND', 'NCFP', 'CBCT', 'CBFP', 'CB', 'NP', 'PR',
                                                    'FCC', 'FPC', 'NCC', 'LNCC', 'NCCP', 'NDC', 'LNDC', 'EFC', 'END', 'ENC', 'CMV', 'NCPE')
$$;

-- Whether the desks keep the accounts' balances (MA_CUENTAS_SALDOS): a point of sale that works
-- against a central server, as an administrator sets it.
CREATE OR REPLACE FUNCTION zq_lleva_saldos() RETURNS boolean
    LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT zq_ajuste_datos('TPV_SERVER') <> ''
$$;

-- What the documents of the save's proposal move on the balance of p_cuenta for seller
-- p_vendedor (blank: the account's own row): their totals, signed as their type moves the VAT
-- book, less what the save's receipts of the account collected (what their entries credit the
-- account, net, each receipt once whatever it pays).
CREATE OR REPLACE FUNCTION zq_saldo_esperado(p_cuenta bpchar, p_vendedor bpchar) RETURNS numeric
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    RETURN coalesce((SELECT sum(zq_signo_libro(n.TC::text) * coalesce(n.IMPORTE, 0))
                       FROM zq_borrador.v_mv_cpte n
                      WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND zq_tipo_mueve_saldo(n.TC::text)
                        AND n.CUENTA = p_cuenta AND (btrim(coalesce(p_vendedor::text, '')) = '' OR n.IDVENDEDOR = p_vendedor)), 0)
           - coalesce((SELECT sum(CASE WHEN upper(btrim(a."debe-haber"::text)) = 'H' THEN coalesce(a.IMPORTE, 0) ELSE -coalesce(a.IMPORTE, 0) END)
                         FROM zq_borrador.mv_asientos a
                        WHERE a.zq_real IS NULL AND NOT a.zq_borrado AND a.CUENTA = p_cuenta
                          AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte b
                                       WHERE b.zq_real IS NULL AND NOT b.zq_borrado AND upper(btrim(b.TC::text)) IN ('CBCT', 'CBFP')
                                         AND b.CUENTA = p_cuenta AND (btrim(coalesce(p_vendedor::text, '')) = '' OR b.IDVENDEDOR = p_vendedor)
                                         AND zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                                             IN (zq_clave_marca(b.TC::text, b.IDCOMPROBANTE::text),
                                                 zq_clave_marca(zq_tipo_equivalente(b.TC::text), b.IDCOMPROBANTE::text)))), 0);
END $$;

-- Whether an account is a customer's or a supplier's, not a ledger account: so marked, or with the
-- additional data only those have. A held login neither unmarks an account nor marks a ledger
-- account, nor gives one those data, nor removes them (zq_guarda_tipo_cuenta and
-- zq_guarda_cuenta_nueva, 06-cuentas.sql): the kind is the one an administrator or the desk gave.
CREATE OR REPLACE FUNCTION zq_cuenta_de_tercero(p_cuenta text) RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM MA_CUENTAS m WHERE m.CODIGO = btrim(coalesce(p_cuenta, ''))::bpchar
                                                AND upper(btrim(coalesce(m.TIPOVISTA::text, ''))) IN ('CL', 'PR'))
        OR EXISTS (SELECT 1 FROM MA_CUENTASADIC m WHERE m.CODIGO = btrim(coalesce(p_cuenta, ''))::bpchar);
END $$;

-- The highest rate of the company's latest quotation (at least 1): what an entry converted
-- from another currency may lose to rounding is bounded by it.
CREATE OR REPLACE FUNCTION zq_cotizacion_mayor() RETURNS numeric
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    mayor numeric;
BEGIN
    IF to_regclass('public.ta_cotizacion') IS NOT NULL THEN
        SELECT greatest(c.MONEDA1, c.MONEDA2, c.MONEDA3, c.MONEDA4, c.MONEDA5) INTO mayor
          FROM TA_COTIZACION c ORDER BY c.FECHA_HORA DESC LIMIT 1;
    END IF;
    RETURN greatest(coalesce(mayor, 1), 1);
END $$;

-- Whether number p_n of a document type, point of sale and letter (any letter when NULL) is
-- taken: a header (the type itself), a ledger entry or a claim (the type and the code it is
-- posted with), a delivery trip or a stock movement.
CREATE OR REPLACE FUNCTION zq_numero_ocupado(p_tc text, p_suc text, p_letra text, p_n bigint) RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    v_tipos bpchar[] := ARRAY[upper(btrim(coalesce(p_tc, ''))), nullif(zq_tipo_equivalente(p_tc), '')]::bpchar[];
    v_numero bpchar := lpad(p_n::text, 8, '0');
    v_clave text := p_suc || lpad(p_n::text, 8, '0') || coalesce(p_letra, '_');
BEGIN
    IF p_n < 1 THEN RETURN false; END IF;
    RETURN EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = v_tipos[1]
                      AND (CASE WHEN p_letra IS NULL THEN c.IDCOMPROBANTE::text COLLATE "C" LIKE v_clave ELSE c.IDCOMPROBANTE = v_clave::bpchar END))
        OR EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE a.TC = ANY (v_tipos) AND a.SUCURSAL = p_suc::bpchar AND a.NUMERO = v_numero
                                                 AND (p_letra IS NULL OR a.LETRA = p_letra::bpchar))
        OR EXISTS (SELECT 1 FROM MV_CPTE_NUMEROS n WHERE n.TC = ANY (v_tipos) AND n.SUCURSAL = p_suc::bpchar AND n.NUMERO = v_numero
                                                     AND (p_letra IS NULL OR n.LETRA = p_letra::bpchar))
        OR EXISTS (SELECT 1 FROM MV_VIAJES v WHERE v.TC = v_tipos[1] AND v.IDCOMPROBANTE::text COLLATE "C" LIKE v_clave)
        OR EXISTS (SELECT 1 FROM V_MV_STOCK s WHERE s.TC = v_tipos[1] AND s.IDCOMPROBANTE::text COLLATE "C" LIKE v_clave)
        OR EXISTS (SELECT 1 FROM V_MV_CPTEINSUMOS l WHERE l.TC = v_tipos[1] AND l.IDCOMPROBANTE::text COLLATE "C" LIKE v_clave);
END $$;

-- The numbers the save takes: for each document of the save that a numbering row numbers, the
-- row (its table and key) and the value its letter's column must take, checked against what is
-- stored. The number is the row's next one; past a row that fell behind (its next number already
-- taken) the desk takes the one after the numbers stored beyond it, so one right after a taken
-- number. A row whose numbers the user types and a type numbered outside take the number given,
-- the row never lowered; an electronic voucher (numbered by the tax authority) as said below. No
-- row moves past the last number a key holds (99999999).
CREATE OR REPLACE FUNCTION zq_numeros_de_la_grabacion(p_tc text, p_id text, p_docs jsonb)
    RETURNS TABLE (TABLA text, CODIGO text, SISTEMA text, TALONARIO integer, LETRA text, VALOR bigint)
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    d record;
    r record;
    v_codigo text;
    v_letra text;
    v_suc integer;
    v_n bigint;
    v_viejo bigint;
    v_desde bigint;
    v_hasta bigint;
    v_vence timestamp;
    v_fecha timestamp;
    libre boolean;
    v_tipos bpchar[];     -- the type and the one its entries are posted with
    electronica boolean := upper(btrim(coalesce(zq_ajuste_datos('USAFCELECTRONICA'), ''))) = 'SI';
BEGIN
    FOR d IN SELECT x->>'tc' AS tc, x->>'id' AS id, (x->>'cabecera')::boolean AS cabecera, coalesce((x->>'fila')::boolean, false) AS con_fila
               FROM jsonb_array_elements(p_docs) x LOOP
        -- Any other key (a provisional one, another script's digits that the columns' collation
        -- takes for a stored document's) is no document's number.
        IF d.id COLLATE "C" !~ '^[0-9]{12}[A-Z]$' THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la clave %s de %s no es punto de venta, número y letra', d.id, d.tc));
        END IF;
        v_codigo := upper(btrim(zq_codigo_numeracion(d.tc)));
        v_tipos := ARRAY[upper(btrim(d.tc)), nullif(zq_tipo_equivalente(d.tc), '')]::bpchar[];
        v_letra := substr(d.id, 13, 1);
        v_suc := substr(d.id, 1, 4)::integer;
        v_n := substr(d.id, 5, 8)::bigint;
        IF v_letra NOT IN ('A', 'B', 'C', 'E', 'M', 'R', 'X') THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la letra de %s %s no es de una numeración', d.tc, d.id));
        END IF;
        -- The rows of the code that give this point of sale for the letter: the one whose range
        -- holds the number first.
        SELECT t.* INTO r FROM (
            SELECT 'v_ta_cpte'::text AS tabla, c.CODIGO::text AS codigo, NULL::text AS sistema, c.TALONARIO AS talonario,
                   to_jsonb(c) AS fila, coalesce(c.MODIFICANUMERACION, 0) <> 0 AS modifica, coalesce(c.EXTERNO, 0) <> 0 AS externo
              FROM V_TA_CPTE c WHERE c.CODIGO = v_codigo::bpchar
            UNION ALL
            SELECT 'ta_comprobantes', c.CODIGO::text, c.SISTEMA::text, c.TALONARIO, to_jsonb(c), false, false
              FROM TA_COMPROBANTES c WHERE c.CODIGO = v_codigo::bpchar) t
         WHERE (t.fila ->> (lower(v_letra) || '_suc_default'))::integer = v_suc
         ORDER BY (v_n BETWEEN coalesce((t.fila ->> (lower(v_letra) || '_nro_desde'))::bigint, 0)
                           AND coalesce((t.fila ->> (lower(v_letra) || '_nro_hasta'))::bigint, 0)) DESC,
                  t.tabla DESC, t.talonario
         LIMIT 1;
        IF NOT FOUND THEN
            -- The counter documents of point of sale 9999 follow the highest stored there.
            IF d.cabecera AND v_suc = 9999 AND upper(btrim(d.tc)) IN ('RM', 'FP') THEN
                SELECT coalesce(max(substr(c.IDCOMPROBANTE::text, 5, 8)::bigint), 0) INTO v_viejo
                  FROM V_MV_CPTE c WHERE c.TC = upper(btrim(d.tc))::bpchar AND substr(c.IDCOMPROBANTE::text, 1, 4) = '9999'
                   AND substr(c.IDCOMPROBANTE::text, 5, 8) COLLATE "C" ~ '^[0-9]{8}$';
                IF v_n <= v_viejo THEN
                    PERFORM zq_rechaza_numero_tomado(d.tc, d.id, format('el punto de venta 9999 va por el %s', v_viejo));
                ELSIF v_n <> v_viejo + 1 THEN
                    PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s salta la numeración del punto de venta 9999, que sigue en %s',
                                                                    d.tc, d.id, v_viejo + 1));
                END IF;
            -- A type its numbering numbers takes only the points of sale and letters its rows
            -- give (but one whose numbers the user types or that is numbered outside, and an
            -- electronic voucher, numbered by the tax authority, which moves no row there); a
            -- type without rows as below.
            ELSIF d.con_fila
                  OR (d.cabecera AND NOT (electronica AND upper(btrim(d.tc)) IN ('FC', 'NC', 'ND'))
                      AND (EXISTS (SELECT 1 FROM TA_COMPROBANTES c WHERE c.CODIGO = v_codigo::bpchar)
                           OR EXISTS (SELECT 1 FROM V_TA_CPTE c WHERE c.CODIGO = v_codigo::bpchar))
                      AND NOT EXISTS (SELECT 1 FROM V_TA_CPTE c WHERE c.CODIGO = v_codigo::bpchar
                                         AND (coalesce(c.MODIFICANUMERACION, 0) <> 0 OR coalesce(c.EXTERNO, 0) <> 0))) THEN
                PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no tiene numeración del punto de venta %s, letra %s', d.tc, d.id,
                                                                lpad(v_suc::text, 4, '0'), v_letra));
            -- A document without header takes its number as the desk gives it: from its type's
            -- rows, so only under a point of sale and letter they give. A type without rows
            -- (a header too, as initial stock and stock adjustments: but an electronic voucher,
            -- numbered by the tax authority) numbers 0001, letter X, from 1, or after the
            -- highest taken there; the number is never typed.
            ELSIF NOT d.cabecera
                  OR NOT (electronica AND upper(btrim(d.tc)) IN ('FC', 'NC', 'ND')
                          OR EXISTS (SELECT 1 FROM TA_COMPROBANTES c WHERE c.CODIGO = v_codigo::bpchar)
                          OR EXISTS (SELECT 1 FROM V_TA_CPTE c WHERE c.CODIGO = v_codigo::bpchar)) THEN
                IF EXISTS (SELECT 1 FROM TA_COMPROBANTES c WHERE c.CODIGO = v_codigo::bpchar)
                   OR EXISTS (SELECT 1 FROM V_TA_CPTE c WHERE c.CODIGO = v_codigo::bpchar) OR v_suc <> 1 OR v_letra <> 'X' THEN
                    PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no tiene numeración del punto de venta %s, letra %s', d.tc, d.id,
                                                                    lpad(v_suc::text, 4, '0'), v_letra));
                END IF;
                SELECT greatest(
                           (SELECT max(substr(c.IDCOMPROBANTE::text, 5, 8)) FROM V_MV_CPTE c
                             WHERE c.TC = upper(btrim(d.tc))::bpchar AND c.IDCOMPROBANTE::text COLLATE "C" ~ '^0001[0-9]{8}X$'),
                           (SELECT max(a.NUMERO::text) FROM MV_ASIENTOS a
                             WHERE a.TC = ANY (v_tipos) AND a.SUCURSAL = '0001' AND a.LETRA = 'X' AND a.NUMERO::text COLLATE "C" ~ '^[0-9]{8}$'),
                           (SELECT max(n.NUMERO::text) FROM MV_CPTE_NUMEROS n
                             WHERE n.TC = ANY (v_tipos) AND n.SUCURSAL = '0001' AND n.LETRA = 'X' AND n.NUMERO::text COLLATE "C" ~ '^[0-9]{8}$'),
                           (SELECT max(substr(k.IDCOMPROBANTE::text, 5, 8)) FROM V_MV_STOCK k
                             WHERE k.TC = upper(btrim(d.tc))::bpchar AND k.IDCOMPROBANTE::text COLLATE "C" ~ '^0001[0-9]{8}X$'),
                           (SELECT max(substr(v.IDCOMPROBANTE::text, 5, 8)) FROM MV_VIAJES v
                             WHERE v.TC = upper(btrim(d.tc))::bpchar AND v.IDCOMPROBANTE::text COLLATE "C" ~ '^0001[0-9]{8}X$'))::bigint
                  INTO v_viejo;
                IF zq_numero_ocupado(d.tc, '0001', 'X', v_n) THEN
                    PERFORM zq_rechaza_numero_tomado(d.tc, d.id, 'ya está tomado');
                ELSIF v_n <> 1 AND v_n <> coalesce(v_viejo, 0) + 1 THEN
                    PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s salta la numeración de %s, que sigue en %s', d.tc, d.id,
                                                                    upper(btrim(d.tc)), coalesce(v_viejo, 0) + 1));
                END IF;
            END IF;
            CONTINUE;
        END IF;
        v_viejo := greatest(coalesce((r.fila ->> (lower(v_letra) || '_ultimo_nro'))::bigint, 0), 1);
        libre := r.modifica OR r.externo;
        -- A row whose numbers the user types within a range of its own takes only those, as the
        -- desk checks them.
        v_desde := coalesce((r.fila ->> (lower(v_letra) || '_nro_desde'))::bigint, 0);
        v_hasta := coalesce((r.fila ->> (lower(v_letra) || '_nro_hasta'))::bigint, 0);
        IF r.modifica AND NOT r.externo AND (v_desde <> 0 OR v_hasta <> 0) AND NOT (v_n BETWEEN v_desde AND v_hasta) THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no respeta el rango de la numeración %s (talonario %s, letra %s), del %s al %s',
                                                            d.tc, d.id, r.codigo, r.talonario, v_letra, v_desde, v_hasta));
        END IF;
        -- Any other book of the desk's numbering (not one numbered outside, nor one whose numbers
        -- are typed freely) gives only the numbers of its range, and none once expired: its
        -- letter's expiry day before the document's day (a blank one never expires).
        IF r.tabla = 'v_ta_cpte' AND NOT r.externo AND NOT (r.modifica AND v_desde = 0 AND v_hasta = 0) THEN
            IF NOT r.modifica AND NOT (v_n BETWEEN v_desde AND v_hasta) THEN
                PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no respeta el rango de la numeración %s (talonario %s, letra %s), del %s al %s',
                                                                d.tc, d.id, r.codigo, r.talonario, v_letra, v_desde, v_hasta));
            END IF;
            v_vence := (r.fila ->> ('vence' || lower(v_letra)))::timestamp;
            IF d.cabecera AND v_vence IS NOT NULL THEN
                SELECT n.FECHA INTO v_fecha FROM zq_borrador.v_mv_cpte n
                 WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = zq_clave_marca(d.tc, d.id)
                 ORDER BY n.IDCOMPLEMENTO LIMIT 1;
                -- (a header without its date is of today's)
                v_fecha := coalesce(v_fecha, zq_reloj());
                IF v_vence::date < v_fecha::date THEN
                    PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s es del %s, y la numeración %s (talonario %s, letra %s) venció el %s',
                                                                    d.tc, d.id, to_char(v_fecha, 'DD/MM/YYYY'), r.codigo, r.talonario, v_letra,
                                                                    to_char(v_vence, 'DD/MM/YYYY')));
                END IF;
            END IF;
        END IF;
        IF libre THEN
            -- The last number a key holds is taken, the row left where it is: past it no key
            -- fits, and every desk's next number would be refused.
            IF v_n >= v_viejo AND v_n < 99999999 THEN
                TABLA := r.tabla; CODIGO := r.codigo; SISTEMA := r.sistema; TALONARIO := r.talonario; LETRA := v_letra; VALOR := v_n + 1;
                RETURN NEXT;
            END IF;
            CONTINUE;
        END IF;
        -- An electronic voucher takes the tax authority's next number, which the desk asks the
        -- authority and the server cannot: it takes its row's next one, the one after a voucher
        -- of its series stored here, or, for the first voucher of a series, the number given;
        -- never one at or below a number the authority authorised. A number the authority gave
        -- outside the desks is let through by an administrator's move of the row.
        IF electronica AND d.cabecera AND upper(btrim(d.tc)) IN ('FC', 'NC', 'ND') AND v_n <> v_viejo
           AND NOT (v_n > v_viejo AND zq_numero_ocupado(d.tc, substr(d.id, 1, 4), v_letra, v_viejo)
                    AND zq_numero_ocupado(d.tc, substr(d.id, 1, 4), NULL, v_n - 1)) THEN
            IF EXISTS (SELECT 1 FROM V_MV_CPTE_ELECTRONICOS e
                        WHERE e.TC = upper(btrim(d.tc))::bpchar
                          AND e.IDCOMPROBANTE::text COLLATE "C" ~ ('^' || substr(d.id, 1, 4) || '[0-9]{8}' || v_letra || '$')
                          AND substr(e.IDCOMPROBANTE::text, 5, 8)::bigint >= v_n)
               OR (EXISTS (SELECT 1 FROM V_MV_CPTE c
                            WHERE c.TC = upper(btrim(d.tc))::bpchar
                              AND c.IDCOMPROBANTE::text COLLATE "C" LIKE (substr(d.id, 1, 4) || '________' || v_letra))
                   AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE c
                                    WHERE c.TC = upper(btrim(d.tc))::bpchar
                                      AND c.IDCOMPROBANTE = (substr(d.id, 1, 4) || lpad((v_n - 1)::text, 8, '0') || v_letra)::bpchar)) THEN
                PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s salta la numeración de %s (talonario %s, letra %s), que sigue en %s',
                                                                d.tc, d.id, r.codigo, r.talonario, v_letra, v_viejo));
            END IF;
            IF v_n >= v_viejo AND v_n < 99999999 THEN
                TABLA := r.tabla; CODIGO := r.codigo; SISTEMA := r.sistema; TALONARIO := r.talonario; LETRA := v_letra; VALOR := v_n + 1;
                RETURN NEXT;
            END IF;
            CONTINUE;
        END IF;
        IF v_n <> v_viejo THEN
            IF v_n < v_viejo THEN
                PERFORM zq_rechaza_numero_tomado(d.tc, d.id, format('la numeración de %s, letra %s, va por el %s', r.codigo, v_letra, v_viejo));
            ELSIF NOT zq_numero_ocupado(d.tc, substr(d.id, 1, 4), v_letra, v_viejo)
                  OR NOT zq_numero_ocupado(d.tc, substr(d.id, 1, 4), CASE WHEN d.cabecera THEN NULL ELSE v_letra END, v_n - 1) THEN
                PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s salta la numeración de %s (talonario %s, letra %s), que sigue en %s',
                                                                d.tc, d.id, r.codigo, r.talonario, v_letra, v_viejo));
            END IF;
        END IF;
        IF v_n < 99999999 THEN
            TABLA := r.tabla; CODIGO := r.codigo; SISTEMA := r.sistema; TALONARIO := r.talonario; LETRA := v_letra; VALOR := v_n + 1;
            RETURN NEXT;
        END IF;
    END LOOP;
END $$;

-- The checks of a save's proposal, whole; the numbering rows the server itself moves, returned.
-- Each statement is planned once for the session: the checks name the proposal's rows through
-- arrays whose size the planner cannot know, so it judged every plan for given values better and
-- planned many of them again at every save, longer than running them (under the numbering's lock).
DROP FUNCTION IF EXISTS zq_juzga_grabacion(text, text);
CREATE OR REPLACE FUNCTION zq_juzga_grabacion(p_tc text, p_id text) RETURNS jsonb
    LANGUAGE plpgsql SET search_path = public, pg_temp SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    principal text := zq_clave_marca(p_tc, p_id);
    docs text[];          -- the new headers: the documents of the save
    ids text[];           -- their keys alone
    asientos text[];      -- the entries they post (their type and the code they are posted with)
    modificados text[];   -- stored headers removed and written again
    origenes text[];      -- the documents they name as origins
    sin_cabecera text[];  -- the documents without header the save posts
    notas text[];         -- pending supplier credit notes a debit note of the save reconciles
    numerados jsonb;
    movidas jsonb;
    f record;
    g record;
    t text;
    mutual text := upper(btrim(coalesce(zq_ajuste_datos('TCMUTUALES'), '')));
    -- (the setting that saves orders approved, as the desk writes them)
    pedidos_aprobados boolean := upper(btrim(coalesce(zq_ajuste_datos('NPSinAprobar'), ''))) = 'SI';
    -- (the types the invoice-modification mode's list offers)
    modifica_supervisor CONSTANT text[] := ARRAY['FC', 'NC', 'ND', 'REC', 'RM', 'NP', 'PR', 'FP', 'NCFP', 'TK', 'TKFC'];
BEGIN
    -- ---- the headers ----
    IF NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte s
                    WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = principal
                      AND coalesce(s.IDCOMPLEMENTO, 0) = 0) THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, 'la grabación no escribió su cabecera');
    END IF;
    SELECT array_agg(zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text)), array_agg(upper(btrim(s.IDCOMPROBANTE::text)))
      INTO docs, ids FROM zq_borrador.v_mv_cpte s WHERE s.zq_real IS NULL AND NOT s.zq_borrado;
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, s.IDCOMPLEMENTO AS complemento INTO f
      FROM zq_borrador.v_mv_cpte s WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND coalesce(s.IDCOMPLEMENTO, 0) <> 0 LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la cabecera de %s %s lleva el complemento %s', btrim(f.tc), btrim(f.id), f.complemento));
    END IF;
    SELECT k INTO f FROM unnest(docs) k GROUP BY k HAVING count(*) > 1 LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la cabecera de %s está dos veces', replace(f.k, '|', ' ')));
    END IF;
    -- A stored header removed: a modification, written again under the same key by this save.
    SELECT array_agg(zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text)) INTO modificados
      FROM zq_borrador.v_mv_cpte s WHERE s.zq_borrado AND s.zq_real IS NOT NULL;
    modificados := coalesce(modificados, ARRAY[]::text[]);
    SELECT r.TC::text AS tc, r.IDCOMPROBANTE::text AS id, coalesce(r.ANULADA, 0) AS anulada INTO f
      FROM zq_borrador.v_mv_cpte s JOIN V_MV_CPTE r ON r.ctid = s.zq_real
     WHERE s.zq_real IS NOT NULL AND s.zq_borrado
       AND (zq_clave_marca(r.TC::text, r.IDCOMPROBANTE::text) <> principal OR coalesce(r.ANULADA, 0) <> 0
            OR zq_documento_autorizado(r.TC::text, r.IDCOMPROBANTE::text)
            OR (NOT zq_modifica_todo()
                AND (EXISTS (SELECT 1 FROM V_MV_STOCK k WHERE k.TC = r.TC AND k.IDCOMPROBANTE = r.IDCOMPROBANTE)
                     OR EXISTS (SELECT 1 FROM MV_ASIENTOS a
                                 WHERE a.TC IN (r.TC, nullif(zq_tipo_equivalente(r.TC::text), '')::bpchar)
                                   AND a.SUCURSAL = substr(r.IDCOMPROBANTE::text, 1, 4)::bpchar
                                   AND a.NUMERO = substr(r.IDCOMPROBANTE::text, 5, 8)::bpchar
                                   AND a.LETRA = substr(r.IDCOMPROBANTE::text, 13, 1)::bpchar))))
     LIMIT 1;
    IF FOUND THEN
        IF zq_clave_marca(f.tc, f.id) <> principal THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la cabecera grabada de %s %s sólo la quita su anulación', btrim(f.tc), btrim(f.id)));
        ELSIF f.anulada <> 0 THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, 'está anulado: no se modifica');
        ELSIF zq_documento_autorizado(f.tc, f.id) THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, 'tiene CAE otorgado: no se modifica');
        ELSE
            PERFORM zq_rechaza_grabacion(p_tc, p_id, 'tiene stock o asiento: sólo un supervisor lo modifica');
        END IF;
    END IF;
    -- A modification writes the document again as it stands, never annulled (the annulment is
    -- its own road).
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados)
       AND coalesce(s.ANULADA, 0) <> 0
     LIMIT 1;
    IF FOUND THEN PERFORM zq_rechaza_grabacion(p_tc, p_id, 'una modificación no lo anula: lo hace su anulación'); END IF;
    -- Nor is a new document stored annulled or closed: the desk writes neither on a save.
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados)
       AND (coalesce(s.ANULADA, 0) <> 0 OR coalesce(s.CERRADA, 0) <> 0)
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no se graba anulado ni cerrado: lo anula su anulación', btrim(f.tc), btrim(f.id)));
    END IF;
    -- Nor of a document a later one took, as the desk refuses it: closed, invoiced (an order:
    -- taken by any document but a trip), an order in a preparation; nor, but by a supervisor,
    -- of a blocked one (the desk lists none: it waits for a supervisor's release).
    IF cardinality(modificados) > 0 THEN
        SELECT r.TC::text AS tc, r.IDCOMPROBANTE::text AS id, coalesce(r.FINALIZADA, 0) <> 0 AS cerrado,
               (SELECT btrim(m.TC::text) || ' ' || zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text)
                  FROM MV_APLICACION m
                 WHERE m.TCO_ORIGEN = r.TC
                   AND (m.IDCOMPROBANTE_ORIGEN = r.IDCOMPROBANTE
                        OR (m.SUCURSAL_ORIGEN = substr(r.IDCOMPROBANTE::text, 1, 4)::bpchar AND m.NUMERO_ORIGEN = substr(r.IDCOMPROBANTE::text, 5, 8)::bpchar
                            AND m.LETRA_ORIGEN = substr(r.IDCOMPROBANTE::text, 13, 1)::bpchar))
                   AND CASE WHEN upper(btrim(r.TC::text)) = 'NP' THEN upper(btrim(coalesce(m.TC::text, ''))) <> 'VJ'
                            ELSE upper(btrim(coalesce(m.TC::text, ''))) IN ('FC', 'RM', 'TK', 'TKFC', 'FP') END
                 LIMIT 1) AS aplicado,
               EXISTS (SELECT 1 FROM MV_PREPARACION_DETALLES p WHERE p.TC = r.TC AND p.IDCOMPROBANTE = r.IDCOMPROBANTE) AS preparado,
               coalesce(r.BLOQUEADA, 0) <> 0 AND NOT zq_modifica_todo() AS bloqueado
          INTO f
          FROM zq_borrador.v_mv_cpte s JOIN V_MV_CPTE r ON r.ctid = s.zq_real
         WHERE s.zq_borrado
         ORDER BY 3 DESC, 4 NULLS LAST, 5 DESC, 6 DESC
         LIMIT 1;
        IF f.cerrado THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, 'está finalizado: no se modifica');
        ELSIF f.aplicado IS NOT NULL THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('ya fue procesado en el comprobante %s: no se modifica', f.aplicado));
        ELSIF f.preparado THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, 'se encuentra en una preparación de pedidos: no se modifica');
        ELSIF f.bloqueado THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, 'está bloqueado: lo libera un supervisor');
        END IF;
        -- Of a type the desk opens for change: a stored number typed on the order desk opens an
        -- order or a quote, for any of its users; the invoice-modification mode, a supervisor's,
        -- also the other types its list offers.
        IF NOT upper(btrim(p_tc)) = ANY (CASE WHEN zq_modifica_todo() THEN modifica_supervisor ELSE ARRAY['NP', 'PR'] END) THEN
            IF upper(btrim(p_tc)) = ANY (modifica_supervisor) THEN
                PERFORM zq_rechaza_grabacion(p_tc, p_id, format('un comprobante %s grabado sólo lo modifica un supervisor', upper(btrim(p_tc))));
            END IF;
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('un comprobante %s grabado no se modifica', upper(btrim(p_tc))));
        END IF;
        -- An approval covers what its approver saw: written again, the document loses it (no
        -- held login approves one), unless the settings save every document approved.
        IF NOT pedidos_aprobados THEN
            UPDATE zq_borrador.v_mv_cpte s SET APROBADO = 0
              FROM zq_borrador.v_mv_cpte b JOIN V_MV_CPTE r ON r.ctid = b.zq_real
             WHERE b.zq_borrado AND s.zq_real IS NULL AND NOT s.zq_borrado AND s.TC = r.TC AND s.IDCOMPROBANTE = r.IDCOMPROBANTE
               AND coalesce(r.APROBADO, 0) <> 0 AND s.APROBADO = r.APROBADO;
        END IF;
        -- The server's own audit row of the change: who, and the account and total before and after.
        SELECT r.CUENTA::text AS cuenta_antes, r.IMPORTE AS importe_antes, s.CUENTA::text AS cuenta, s.IMPORTE AS importe INTO f
          FROM zq_borrador.v_mv_cpte b JOIN V_MV_CPTE r ON r.ctid = b.zq_real
          LEFT JOIN zq_borrador.v_mv_cpte s ON s.zq_real IS NULL AND NOT s.zq_borrado AND s.TC = r.TC AND s.IDCOMPROBANTE = r.IDCOMPROBANTE
         WHERE b.zq_borrado LIMIT 1;
        PERFORM zq_audita_autorizacion(p_tc, p_id, 'M',
                                       format('Modificado: cuenta %s, importe %s (antes cuenta %s, importe %s)', btrim(coalesce(f.cuenta, '')),
                                              to_char(coalesce(f.importe, 0), 'FM999999999999990.00'), btrim(coalesce(f.cuenta_antes, '')),
                                              to_char(coalesce(f.importe_antes, 0), 'FM999999999999990.00')),
                                       f.cuenta, zq_ahora(), 'zq_graba_comprobante');
        -- What other roads wrote on it stays: its closing date, a consumed advance invoice.
        UPDATE zq_borrador.v_mv_cpte s
           SET FINALIZADA = r.FINALIZADA, FECHAFINALIZACION = r.FECHAFINALIZACION,
               ANTICIPO = CASE WHEN coalesce(r.ANTICIPO, 0) = 2 THEN r.ANTICIPO ELSE s.ANTICIPO END
          FROM zq_borrador.v_mv_cpte b JOIN V_MV_CPTE r ON r.ctid = b.zq_real
         WHERE b.zq_borrado AND s.zq_real IS NULL AND NOT s.zq_borrado AND s.TC = r.TC AND s.IDCOMPROBANTE = r.IDCOMPROBANTE;
        -- Its lines are written as the desk writes them: nothing yet to invoice or prepared (a
        -- preparation, or what an invoice took and a credit note gave back, is no modification's).
        SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, s.SECUENCIA AS secuencia INTO f
          FROM zq_borrador.v_mv_cpteinsumos s
         WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados)
           AND (coalesce(s.CANTIDADAFACTURAR, 0) <> 0 OR coalesce(s.CANTIDADAFACTURARUD, 0) <> 0
                OR coalesce(s.CANTIDADPREPARADA, 0) <> 0 OR coalesce(s.CANTIDADPREPARADAUD, 0) <> 0)
         LIMIT 1;
        IF FOUND THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la línea %s de %s %s lleva cantidades a facturar o preparadas: una modificación no las da',
                                                            f.secuencia, btrim(f.tc), btrim(f.id)));
        END IF;
    END IF;
    -- A new header over a stored one: the number was taken meanwhile.
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados)
       AND EXISTS (SELECT 1 FROM V_MV_CPTE r WHERE r.TC = s.TC AND r.IDCOMPROBANTE = s.IDCOMPROBANTE)
     LIMIT 1;
    IF FOUND THEN PERFORM zq_rechaza_numero_tomado(f.tc, f.id, 'ya está grabado'); END IF;
    -- Nor over stored rows of a document that has none: its lines, stock, remarks, tasks or
    -- reservations, its entry or applications.
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados)
       AND (EXISTS (SELECT 1 FROM V_MV_CPTEINSUMOS l WHERE l.TC = s.TC AND l.IDCOMPROBANTE = s.IDCOMPROBANTE)
            OR EXISTS (SELECT 1 FROM V_MV_STOCK l WHERE l.TC = s.TC AND l.IDCOMPROBANTE = s.IDCOMPROBANTE)
            OR EXISTS (SELECT 1 FROM V_MV_CPTE_OBSERV l WHERE l.TC = s.TC AND l.IDCOMPROBANTE = s.IDCOMPROBANTE)
            OR EXISTS (SELECT 1 FROM V_MV_CPTETAREAS l WHERE l.TC = s.TC AND l.IDCOMPROBANTE = s.IDCOMPROBANTE)
            OR EXISTS (SELECT 1 FROM V_MV_RESERVAS l WHERE l.TC = s.TC AND l.IDCOMPROBANTE = s.IDCOMPROBANTE)
            -- (a stored entry under the type's ledger code is another document's of that number
            -- unless this save posts one there too)
            OR EXISTS (SELECT 1 FROM MV_ASIENTOS a
                        WHERE a.TC = s.TC AND a.SUCURSAL = substr(s.IDCOMPROBANTE::text, 1, 4)::bpchar
                          AND a.NUMERO = substr(s.IDCOMPROBANTE::text, 5, 8)::bpchar AND a.LETRA = substr(s.IDCOMPROBANTE::text, 13, 1)::bpchar)
            OR EXISTS (SELECT 1 FROM MV_ASIENTOS a
                        WHERE a.TC = nullif(zq_tipo_equivalente(s.TC::text), '')::bpchar AND a.SUCURSAL = substr(s.IDCOMPROBANTE::text, 1, 4)::bpchar
                          AND a.NUMERO = substr(s.IDCOMPROBANTE::text, 5, 8)::bpchar AND a.LETRA = substr(s.IDCOMPROBANTE::text, 13, 1)::bpchar
                          AND EXISTS (SELECT 1 FROM zq_borrador.mv_asientos n
                                       WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND n.TC = a.TC AND n.SUCURSAL = a.SUCURSAL
                                         AND n.NUMERO = a.NUMERO AND n.LETRA = a.LETRA))
            OR EXISTS (SELECT 1 FROM MV_APLICACION m
                        WHERE m.TC = s.TC AND zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text)
                                              = upper(btrim(s.IDCOMPROBANTE::text))))
     LIMIT 1;
    IF FOUND THEN PERFORM zq_rechaza_numero_tomado(f.tc, f.id, 'ya tiene filas, asiento o aplicaciones grabados'); END IF;
    -- An order or a quote moves no stock, posts no entry, takes no voucher nor task (a quote no
    -- mutual charge either); no document's total is below zero; no document is written approved
    -- but by the setting that saves orders approved, as the desk writes it (a modification has
    -- dropped the approval stored above: it raises none).
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, coalesce(s.IMPORTE, 0) < 0 AS negativo,
           coalesce(s.APROBADO, 0) <> 0 AND NOT pedidos_aprobados
               AND (upper(btrim(s.TC::text)) = 'NP' OR NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados)
                    OR NOT EXISTS (SELECT 1 FROM V_MV_CPTE r WHERE r.TC = s.TC AND r.IDCOMPROBANTE = s.IDCOMPROBANTE AND r.APROBADO = s.APROBADO))
               AS aprobado INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado
       AND (coalesce(s.IMPORTE, 0) < 0
            OR (coalesce(s.APROBADO, 0) <> 0 AND NOT pedidos_aprobados
                AND (upper(btrim(s.TC::text)) = 'NP' OR NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados)
                     OR NOT EXISTS (SELECT 1 FROM V_MV_CPTE r WHERE r.TC = s.TC AND r.IDCOMPROBANTE = s.IDCOMPROBANTE AND r.APROBADO = s.APROBADO)))
            OR (upper(btrim(s.TC::text)) IN ('NP', 'PR')
                AND (EXISTS (SELECT 1 FROM zq_borrador.v_mv_stock k WHERE k.zq_real IS NULL AND NOT k.zq_borrado
                                AND (zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text) = zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text)
                                     OR zq_clave_marca(k.TC_ORIGEN::text, k.IDCOMPROBANTE_ORIGEN::text) = zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text)))
                     OR EXISTS (SELECT 1 FROM zq_borrador.mv_asientos a WHERE a.zq_real IS NULL AND NOT a.zq_borrado
                                   AND (zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                                        = zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text)
                                        OR zq_clave_marca(a.TC_ORIGEN::text, a.CPTE_ORIGEN::text) = zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text)))
                     OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_bonos b WHERE b.zq_real IS NOT NULL AND NOT b.zq_borrado
                                   AND zq_clave_marca(b.TC::text, b.IDCOMPROBANTE::text) = zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text))
                     -- (a quote bills no mutual charge; an order takes one only as the charges' own checks below let it)
                     OR (upper(btrim(s.TC::text)) = 'PR'
                         AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_mutuales m WHERE m.zq_real IS NOT NULL AND NOT m.zq_borrado
                                        AND upper(btrim(m.FACTURA::text)) = upper(btrim(s.IDCOMPROBANTE::text))))
                     OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_cptetareas t WHERE t.zq_real IS NOT NULL AND NOT t.zq_borrado
                                   AND upper(btrim(t.NROFACTURA::text)) = upper(btrim(s.IDCOMPROBANTE::text))))))
     LIMIT 1;
    IF FOUND THEN
        IF f.negativo THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el total de %s %s es negativo', btrim(f.tc), btrim(f.id)));
        ELSIF f.aprobado THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s se graba aprobado: lo aprueba su autorización', btrim(f.tc), btrim(f.id)));
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s es un pedido o un presupuesto: no mueve stock, no asienta ni factura', btrim(f.tc), btrim(f.id)));
    END IF;
    -- The user is the session's, and the time of the save the server's (the desk writes the server's).
    UPDATE zq_borrador.v_mv_cpte s SET USUARIO = left(zq_usuario_sesion(), 50), FECHAHORA_GRABACION = zq_ahora()
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado;
    -- The sale's own rules: each document's account and credit limit (07-reglas.sql).
    PERFORM zq_juzga_reglas_de_venta(p_tc, p_id, modificados);

    -- What the documents of the save name: their entries, their origins, the notes they reconcile.
    SELECT array_agg(DISTINCT k) INTO asientos FROM (
        SELECT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) AS k FROM zq_borrador.v_mv_cpte s WHERE s.zq_real IS NULL AND NOT s.zq_borrado
        UNION ALL
        SELECT zq_clave_marca(zq_tipo_equivalente(s.TC::text), s.IDCOMPROBANTE::text) FROM zq_borrador.v_mv_cpte s
         WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND zq_tipo_equivalente(s.TC::text) <> '') x;
    -- A note whose entry was stored before, still pending, of the debit note's own account (the
    -- account its reversal takes: the first row's header account, else its account). A debit note
    -- that names another reconciles nothing of it.
    SELECT array_agg(DISTINCT x.k) INTO notas FROM (
        SELECT s.CUENTA::text AS cuenta,
               zq_clave_marca('NCPE', coalesce(nullif(zq_numero_de(s.AP_SUCURSAL::text, s.AP_NUMERO::text, s.AP_LETRA::text), ''),
                                               s.COMPROBANTEORIGEN::text)) AS k
          FROM zq_borrador.v_mv_cpte s
         WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND upper(btrim(s.TC::text)) = 'ND' AND upper(btrim(coalesce(s.TCORIGEN::text, ''))) = 'NCPE') x
     WHERE x.k <> 'NCPE|' AND btrim(coalesce(x.cuenta, '')) <> ''
       AND zq_mismo_codigo(x.cuenta,
                           (SELECT coalesce(nullif(btrim(a.CABCUENTA::text), ''), btrim(a.CUENTA::text)) FROM MV_ASIENTOS a
                             WHERE a.TC = 'NCPE' AND a.SUCURSAL = substr(split_part(x.k COLLATE "C", '|', 2), 1, 4)::bpchar
                               AND a.NUMERO = substr(split_part(x.k COLLATE "C", '|', 2), 5, 8)::bpchar
                               AND a.LETRA = substr(split_part(x.k COLLATE "C", '|', 2), 13, 1)::bpchar
                             ORDER BY a.SECUENCIA, a.ctid LIMIT 1))
       AND NOT EXISTS (SELECT 1 FROM MV_ASIENTOS a
                        WHERE a.TC = 'NCPE' AND a.SUCURSAL = substr(split_part(x.k COLLATE "C", '|', 2), 1, 4)::bpchar
                          AND a.NUMERO = substr(split_part(x.k COLLATE "C", '|', 2), 5, 8)::bpchar
                          AND a.LETRA = substr(split_part(x.k COLLATE "C", '|', 2), 13, 1)::bpchar AND coalesce(a.CONCILIADO, 0) <> 0);
    notas := coalesce(notas, ARRAY[]::text[]);
    -- A stored document is the origin of a document of the save only when both are of one
    -- account (an origin another customer's save named stays as it is), and never a receipt
    -- (a receipt goes with the save that wrote it).
    SELECT array_agg(DISTINCT x.k) INTO origenes FROM (
        SELECT zq_clave_marca(s.TCORIGEN::text, s.COMPROBANTEORIGEN::text) AS k, s.CUENTA::text AS cuenta FROM zq_borrador.v_mv_cpte s
         WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND btrim(coalesce(s.COMPROBANTEORIGEN::text, '')) <> ''
        UNION ALL
        SELECT zq_clave_marca(s.TCORIGEN::text, zq_numero_de(s.AP_SUCURSAL::text, s.AP_NUMERO::text, s.AP_LETRA::text)), s.CUENTA::text
          FROM zq_borrador.v_mv_cpte s
         WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND zq_numero_de(s.AP_SUCURSAL::text, s.AP_NUMERO::text, s.AP_LETRA::text) <> ''
        UNION ALL
        SELECT zq_clave_marca('FC', s.NROANTICIPO::text), s.CUENTA::text FROM zq_borrador.v_mv_cpte s
         WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND btrim(coalesce(s.NROANTICIPO::text, '')) <> ''
        UNION ALL
        SELECT zq_clave_marca(m.TCO_ORIGEN::text, zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text, m.LETRA_ORIGEN::text,
                                                                    m.IDCOMPROBANTE_ORIGEN::text)), n.CUENTA::text
          FROM zq_borrador.mv_aplicacion m
          JOIN zq_borrador.v_mv_cpte n ON n.zq_real IS NULL AND NOT n.zq_borrado
               AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text)
                   = zq_clave_marca(m.TC::text, zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text))
         WHERE m.zq_real IS NULL AND NOT m.zq_borrado) x
     WHERE split_part(x.k COLLATE "C", '|', 1) NOT IN ('CBCT', 'CBFP')
       AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE o
                        WHERE o.TC = split_part(x.k COLLATE "C", '|', 1)::bpchar AND o.IDCOMPROBANTE = split_part(x.k COLLATE "C", '|', 2)::bpchar
                          AND coalesce(o.IDCOMPLEMENTO, 0) = 0 AND o.CUENTA IS DISTINCT FROM x.cuenta::bpchar);
    origenes := coalesce(origenes, ARRAY[]::text[]) || notas;
    origenes := coalesce(origenes, ARRAY[]::text[]);
    -- An origin the save takes from, closes or applies is one the desk's loads offer: none
    -- annulled, no order blocked (it waits for a supervisor's release), no quote refused its
    -- approval, no work order unapproved where "RequiereAprobacionLiquidacion" asks it. Nor is a
    -- finished delivery note, order, quote or pro-forma applied or taken from again (a finished
    -- work order is the one invoiced; a transport note only reviews an invoiced note's stock).
    -- A modification may write again the application its document already holds. (The tasks an
    -- invoice marks, named or not, are of no annulled document either.)
    SELECT o.TC::text AS tc, o.IDCOMPROBANTE::text AS id, v.motivo, x.nombrado INTO f
      FROM (SELECT k, true AS nombrado FROM unnest(origenes) k
            UNION
            SELECT zq_clave_marca(r.TC::text, r.IDCOMPROBANTE::text), false
              FROM zq_borrador.v_mv_cptetareas s JOIN V_MV_CPTETAREAS r ON r.ctid = s.zq_real
             WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado AND s.NROFACTURA IS DISTINCT FROM r.NROFACTURA
               AND NOT zq_clave_marca(r.TC::text, r.IDCOMPROBANTE::text) = ANY (origenes)) x
      JOIN V_MV_CPTE o ON o.TC = split_part(x.k COLLATE "C", '|', 1)::bpchar AND o.IDCOMPROBANTE = split_part(x.k COLLATE "C", '|', 2)::bpchar
                      AND coalesce(o.IDCOMPLEMENTO, 0) = 0
      CROSS JOIN LATERAL (
           SELECT CASE WHEN coalesce(o.ANULADA, 0) <> 0 THEN 'está anulado: no se toma'
                       WHEN NOT x.nombrado THEN NULL
                       WHEN upper(btrim(o.TC::text)) = 'NP' AND coalesce(o.BLOQUEADA, 0) <> 0 THEN 'está bloqueado: no se toma hasta que lo libere un supervisor'
                       WHEN upper(btrim(o.TC::text)) = 'PR' AND o.APROBADO = 0 THEN 'no fue aprobado: no se toma'
                       WHEN upper(btrim(o.TC::text)) = 'OT' AND o.APROBADO IS DISTINCT FROM 1
                            AND upper(btrim(zq_ajuste_datos('RequiereAprobacionLiquidacion'))) = 'SI' THEN 'no fue aprobado: no se toma'
                  END AS vedado,
                  x.nombrado AND coalesce(o.FINALIZADA, 0) <> 0 AND upper(btrim(o.TC::text)) IN ('RM', 'NP', 'PR', 'FP') AS cerrado) e
      CROSS JOIN LATERAL (
           SELECT coalesce(e.vedado, 'ya está finalizado: no se vuelve a tomar') AS motivo,
                  EXISTS (SELECT 1 FROM zq_borrador.mv_aplicacion m
                           WHERE m.zq_real IS NULL AND NOT m.zq_borrado
                             AND zq_clave_marca(m.TCO_ORIGEN::text, zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text, m.LETRA_ORIGEN::text,
                                                                                      m.IDCOMPROBANTE_ORIGEN::text)) = x.k)
                  AND NOT EXISTS (SELECT 1 FROM MV_APLICACION a
                                   WHERE a.TCO_ORIGEN = o.TC
                                     AND (a.IDCOMPROBANTE_ORIGEN = o.IDCOMPROBANTE
                                          OR (a.SUCURSAL_ORIGEN = substr(o.IDCOMPROBANTE::text, 1, 4)::bpchar
                                              AND a.NUMERO_ORIGEN = substr(o.IDCOMPROBANTE::text, 5, 8)::bpchar
                                              AND a.LETRA_ORIGEN = substr(o.IDCOMPROBANTE::text, 13, 1)::bpchar))
                                     AND zq_clave_marca(a.TC::text, zq_clave_aplicada(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text, a.IDCOMPROBANTE::text))
                                         = ANY (modificados)) AS aplicado,
                  EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos s JOIN V_MV_CPTEINSUMOS r ON r.ctid = s.zq_real
                           WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = x.k
                             AND (s.CANTIDADAFACTURAR IS DISTINCT FROM r.CANTIDADAFACTURAR OR s.CANTIDADAFACTURARUD IS DISTINCT FROM r.CANTIDADAFACTURARUD))
                      AS tomado,
                  EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte s JOIN V_MV_CPTE r ON r.ctid = s.zq_real
                           WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = x.k
                             AND cardinality(zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[])) > 0)
                  OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos s JOIN V_MV_CPTEINSUMOS r ON r.ctid = s.zq_real
                              WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = x.k
                                AND cardinality(zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[])) > 0)
                  OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_stock s JOIN V_MV_STOCK r ON r.ctid = s.zq_real
                              WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = x.k
                                AND cardinality(zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[])) > 0)
                  OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_cptetareas s JOIN V_MV_CPTETAREAS r ON r.ctid = s.zq_real
                              WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = x.k
                                AND cardinality(zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[])) > 0)
                  OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_reservas s
                              WHERE s.zq_real IS NOT NULL AND s.zq_borrado AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = x.k) AS cambiado) v
     WHERE (e.vedado IS NOT NULL AND (v.aplicado OR v.tomado OR v.cambiado)) OR (e.cerrado AND (v.aplicado OR v.tomado))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s %s %s', CASE WHEN f.nombrado THEN 'el origen' ELSE 'el comprobante de las tareas' END,
                                                        btrim(f.tc), btrim(f.id), f.motivo));
    END IF;

    -- The documents without header: each tied to a document of the save. Its ledger entry
    -- names the document as its origin (the cost of goods, the supplier note of a return, the
    -- reversal of a reconciled note), or the document's entry names it (a mutual's entry); a
    -- trip is applied to the document; a components' consumption names it on each stock row.
    SELECT array_agg(DISTINCT k) INTO sin_cabecera FROM (
        SELECT zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text)) AS k
          FROM zq_borrador.mv_asientos a
         WHERE a.zq_real IS NULL AND NOT a.zq_borrado AND upper(btrim(a.TC::text)) IN ('CMV', 'NCPE')
           AND zq_clave_marca(a.TC_ORIGEN::text, a.CPTE_ORIGEN::text) = ANY (docs)
        UNION ALL
        SELECT zq_clave_marca(o.TC_ORIGEN::text, o.CPTE_ORIGEN::text)
          FROM zq_borrador.mv_asientos o
          JOIN zq_borrador.v_mv_cpte n ON n.zq_real IS NULL AND NOT n.zq_borrado
               AND zq_clave_marca(o.TC::text, zq_numero_de(o.SUCURSAL::text, o.NUMERO::text, o.LETRA::text))
                   IN (zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text), zq_clave_marca(zq_tipo_equivalente(n.TC::text), n.IDCOMPROBANTE::text))
         WHERE o.zq_real IS NULL AND NOT o.zq_borrado AND mutual <> '' AND upper(btrim(coalesce(o.TC_ORIGEN::text, ''))) = mutual
           -- It moves the invoice's total between the mutual's accounts, and nothing else.
           AND NOT EXISTS (SELECT 1 FROM zq_borrador.mv_asientos u
                            WHERE u.zq_real IS NULL AND NOT u.zq_borrado
                              AND zq_clave_marca(u.TC::text, zq_numero_de(u.SUCURSAL::text, u.NUMERO::text, u.LETRA::text))
                                  = zq_clave_marca(o.TC_ORIGEN::text, o.CPTE_ORIGEN::text)
                              AND u.IMPORTE IS DISTINCT FROM n.IMPORTE)
        UNION ALL
        SELECT zq_clave_marca('VJ', v.IDCOMPROBANTE::text) FROM zq_borrador.mv_viajes v
         WHERE v.zq_real IS NULL AND NOT v.zq_borrado AND upper(btrim(v.TC::text)) = 'VJ'
           AND EXISTS (SELECT 1 FROM zq_borrador.mv_aplicacion m
                        WHERE m.zq_real IS NULL AND NOT m.zq_borrado AND upper(btrim(m.TC::text)) = 'VJ'
                          AND zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text) = upper(btrim(v.IDCOMPROBANTE::text))
                          AND zq_clave_marca(m.TCO_ORIGEN::text, zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text,
                                                                                   m.LETRA_ORIGEN::text, m.IDCOMPROBANTE_ORIGEN::text)) = ANY (docs))
        UNION ALL
        SELECT zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text) FROM zq_borrador.v_mv_stock k
         WHERE k.zq_real IS NULL AND NOT k.zq_borrado AND NOT zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text) = ANY (docs)
           -- (the components' consumption, "PE", under a key no stored header or stock row holds)
           AND upper(btrim(k.TC::text)) = 'PE'
           AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = k.TC AND c.IDCOMPROBANTE = k.IDCOMPROBANTE)
           AND NOT EXISTS (SELECT 1 FROM V_MV_STOCK c WHERE c.TC = k.TC AND c.IDCOMPROBANTE = k.IDCOMPROBANTE)
         GROUP BY k.TC, k.IDCOMPROBANTE
        HAVING bool_and(zq_clave_marca(k.TC_ORIGEN::text, k.IDCOMPROBANTE_ORIGEN::text) = ANY (docs))) x;
    sin_cabecera := coalesce(sin_cabecera, ARRAY[]::text[]);
    -- A reconciled note's reversal is the note's number with the letter C: of the notes alone.
    SELECT k INTO f FROM unnest(sin_cabecera) k
     WHERE k COLLATE "C" LIKE 'NCPE|%C' AND NOT EXISTS (SELECT 1 FROM unnest(notas) n WHERE left(n, length(n) - 1) = left(k, length(k) - 1))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el contraasiento %s no es de una nota que concilie', replace(f.k, '|', ' ')));
    END IF;
    -- (and it is the note's entry turned over: its rows, each account and amount on the other side)
    SELECT n AS k INTO f FROM unnest(notas) n
     WHERE (SELECT string_agg(r.fila, ',' ORDER BY r.fila COLLATE "C") FROM (
            SELECT upper(btrim(a.CUENTA::text)) || ':' || upper(btrim(a."debe-haber"::text)) || ':' || coalesce(a.IMPORTE, 0)::numeric(19, 4) AS fila
              FROM zq_borrador.mv_asientos a
             WHERE a.zq_real IS NULL AND NOT a.zq_borrado AND a.TC = 'NCPE' AND a.SUCURSAL = substr(split_part(n COLLATE "C", '|', 2), 1, 4)::bpchar
               AND a.NUMERO = substr(split_part(n COLLATE "C", '|', 2), 5, 8)::bpchar AND a.LETRA = 'C') r)
           IS DISTINCT FROM
           (SELECT string_agg(r.fila, ',' ORDER BY r.fila COLLATE "C") FROM (
            SELECT upper(btrim(a.CUENTA::text)) || ':' || CASE WHEN upper(btrim(a."debe-haber"::text)) = 'D' THEN 'H' ELSE 'D' END
                   || ':' || coalesce(a.IMPORTE, 0)::numeric(19, 4) AS fila
              FROM MV_ASIENTOS a
             WHERE a.TC = 'NCPE' AND a.SUCURSAL = substr(split_part(n COLLATE "C", '|', 2), 1, 4)::bpchar
               AND a.NUMERO = substr(split_part(n COLLATE "C", '|', 2), 5, 8)::bpchar AND a.LETRA = substr(split_part(n COLLATE "C", '|', 2), 13, 1)::bpchar) r)
       AND EXISTS (SELECT 1 FROM zq_borrador.mv_asientos a
                    WHERE a.zq_real IS NULL AND NOT a.zq_borrado AND a.TC = 'NCPE' AND a.SUCURSAL = substr(split_part(n COLLATE "C", '|', 2), 1, 4)::bpchar
                      AND a.NUMERO = substr(split_part(n COLLATE "C", '|', 2), 5, 8)::bpchar AND a.LETRA = 'C')
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el contraasiento de la nota pendiente %s no es su asiento con los lados invertidos',
                                                        replace(f.k COLLATE "C", '|', ' ')));
    END IF;
    -- The cost of goods and a return's supplier note take numbers of their own, claimed.
    SELECT k INTO f FROM unnest(sin_cabecera) k
     WHERE (k COLLATE "C" LIKE 'CMV|%' OR (k COLLATE "C" LIKE 'NCPE|%' AND k COLLATE "C" NOT LIKE 'NCPE|%C'))
       AND NOT EXISTS (SELECT 1 FROM zq_borrador.mv_cpte_numeros c WHERE c.zq_real IS NULL AND NOT c.zq_borrado
                          AND zq_clave_marca(c.TC::text, zq_numero_de(c.SUCURSAL::text, c.NUMERO::text, c.LETRA::text)) = k)
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el número de %s no lo reclamó la grabación', replace(f.k, '|', ' ')));
    END IF;

    -- ---- numbering: every number the save takes, and nothing else ----
    SELECT jsonb_agg(jsonb_build_object('tc', split_part(k, '|', 1), 'id', split_part(k, '|', 2), 'cabecera', c, 'fila', fila)) INTO numerados
      FROM (SELECT k, true AS c, false AS fila FROM unnest(docs) k WHERE NOT k = ANY (modificados)
            UNION ALL
            SELECT k, false, EXISTS (SELECT 1 FROM zq_borrador.v_mv_stock s WHERE s.zq_real IS NULL AND NOT s.zq_borrado
                                        AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = k)
              FROM unnest(sin_cabecera) k WHERE NOT (k COLLATE "C" LIKE 'NCPE|%C')) x;
    SELECT jsonb_agg(to_jsonb(n)) INTO movidas FROM zq_numeros_de_la_grabacion(p_tc, p_id, coalesce(numerados, '[]'::jsonb)) n;
    movidas := coalesce(movidas, '[]'::jsonb);
    -- A numbering row: only its next numbers (and time of change), each moved to the number
    -- after one the save takes.
    FOR f IN
        SELECT x.tabla, x.codigo, x.sistema, x.talonario, x.nueva, x.vieja, x.zq_borrado FROM (
            SELECT 'v_ta_cpte' AS tabla, s.CODIGO::text AS codigo, NULL::text AS sistema, s.TALONARIO AS talonario, s.zq_real, s.zq_borrado,
                   to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'] AS nueva, to_jsonb(r) AS vieja
              FROM zq_borrador.v_ta_cpte s LEFT JOIN V_TA_CPTE r ON r.ctid = s.zq_real
            UNION ALL
            SELECT 'ta_comprobantes', s.CODIGO::text, s.SISTEMA::text, s.TALONARIO, s.zq_real, s.zq_borrado,
                   to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], to_jsonb(r)
              FROM zq_borrador.ta_comprobantes s LEFT JOIN TA_COMPROBANTES r ON r.ctid = s.zq_real) x
    LOOP
        IF f.vieja IS NULL OR f.zq_borrado THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la numeración %s (talonario %s) sólo la cambia un administrador', btrim(f.codigo), f.talonario));
        END IF;
        IF EXISTS (SELECT 1 FROM jsonb_each(f.nueva) e
                    WHERE e.value IS DISTINCT FROM f.vieja -> e.key
                      AND e.key NOT IN ('a_ultimo_nro', 'b_ultimo_nro', 'c_ultimo_nro', 'e_ultimo_nro', 'm_ultimo_nro', 'r_ultimo_nro',
                                        'x_ultimo_nro', 'fechahora_modificacion')) THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('de la numeración %s (talonario %s) sólo se mueven los números siguientes',
                                                            btrim(f.codigo), f.talonario));
        END IF;
        SELECT upper(left(e.key, 1)) AS letra, (e.value #>> '{}')::bigint AS valor INTO g
          FROM jsonb_each(f.nueva) e
         WHERE e.key LIKE '_\_ultimo\_nro' AND e.value IS DISTINCT FROM f.vieja -> e.key
           AND NOT EXISTS (SELECT 1 FROM jsonb_array_elements(movidas) m
                            WHERE m->>'tabla' = f.tabla AND m->>'codigo' = f.codigo AND (m->>'talonario')::integer = f.talonario
                              AND m->>'sistema' IS NOT DISTINCT FROM f.sistema AND m->>'letra' = upper(left(e.key, 1))
                              AND (m->>'valor')::bigint = (e.value #>> '{}')::bigint)
         LIMIT 1;
        IF FOUND THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la numeración %s (talonario %s, letra %s) pasa a %s sin un comprobante de esta grabación con el número anterior',
                                                            btrim(f.codigo), f.talonario, g.letra, coalesce(g.valor::text, 'nada')));
        END IF;
    END LOOP;
    -- The numbers the documents of the save hold for control: theirs alone.
    SELECT coalesce(c.TC, r.TC)::text AS tc, zq_numero_de(coalesce(c.SUCURSAL, r.SUCURSAL)::text, coalesce(c.NUMERO, r.NUMERO)::text,
                                                         coalesce(c.LETRA, r.LETRA)::text) AS id INTO f
      FROM zq_borrador.v_mv_ctrol_cpte c LEFT JOIN V_MV_CTROL_CPTE r ON r.ctid = c.zq_real
     WHERE (c.zq_real IS NOT NULL AND NOT c.zq_borrado)
        OR NOT EXISTS (SELECT 1 FROM jsonb_array_elements(coalesce(numerados, '[]'::jsonb)) n
                        WHERE upper(btrim(zq_codigo_numeracion(n->>'tc'))) = upper(btrim(coalesce(c.TC, r.TC)::text))
                          AND n->>'id' = upper(zq_numero_de(coalesce(c.SUCURSAL, r.SUCURSAL)::text, coalesce(c.NUMERO, r.NUMERO)::text,
                                                            coalesce(c.LETRA, r.LETRA)::text)))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el número de control %s %s no es de esta grabación', btrim(f.tc), f.id));
    END IF;

    -- ---- lines, task lines, remarks, stock rows, reservations ----
    -- New rows only under a document of the save (stock also under one without header); a
    -- stored row removed only as a modification removes its own, or the origin order's
    -- reservations the document takes over.
    FOR f IN
        SELECT 'V_MV_CPTEINSUMOS' AS tabla, s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, s.zq_real, s.zq_borrado FROM zq_borrador.v_mv_cpteinsumos s
         WHERE (s.zq_real IS NULL OR s.zq_borrado)
           AND NOT (CASE WHEN s.zq_real IS NULL THEN zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (docs)
                         ELSE zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados) END)
        UNION ALL
        SELECT 'V_MV_CPTETAREAS', s.TC::text, s.IDCOMPROBANTE::text, s.zq_real, s.zq_borrado FROM zq_borrador.v_mv_cptetareas s
         WHERE (s.zq_real IS NULL OR s.zq_borrado)
           AND NOT (CASE WHEN s.zq_real IS NULL THEN zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (docs)
                         ELSE zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados) END)
        UNION ALL
        SELECT 'V_MV_CPTE_OBSERV', s.TC::text, s.IDCOMPROBANTE::text, s.zq_real, s.zq_borrado FROM zq_borrador.v_mv_cpte_observ s
         WHERE NOT (CASE WHEN s.zq_real IS NULL THEN zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (docs)
                         WHEN s.zq_borrado THEN zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados) ELSE false END)
        UNION ALL
        SELECT 'V_MV_STOCK', s.TC::text, s.IDCOMPROBANTE::text, s.zq_real, s.zq_borrado FROM zq_borrador.v_mv_stock s
         WHERE (s.zq_real IS NULL OR s.zq_borrado)
           AND NOT (CASE WHEN s.zq_real IS NULL THEN zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (docs || sin_cabecera)
                         ELSE zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados) END)
        UNION ALL
        SELECT 'V_MV_RESERVAS', s.TC::text, s.IDCOMPROBANTE::text, s.zq_real, s.zq_borrado FROM zq_borrador.v_mv_reservas s
         WHERE NOT (CASE WHEN s.zq_real IS NULL THEN zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (docs)
                         WHEN s.zq_borrado THEN zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (modificados)
                                                OR (upper(btrim(coalesce(s.TC::text, ''))) = 'NP' AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (origenes))
                         ELSE false END)
        LIMIT 1
    LOOP
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s la fila de %s de %s %s, que no es de esta grabación',
                                                        CASE WHEN f.zq_real IS NULL THEN 'escribió' ELSE 'quitó' END, f.tabla, btrim(coalesce(f.tc, '')),
                                                        btrim(coalesce(f.id, ''))));
    END LOOP;
    -- A stored row changed: only what a save closes on the documents it names as origins.
    FOR f IN
        SELECT x.tabla, x.tc, x.id, x.cambios FROM (
            SELECT 'V_MV_CPTE' AS tabla, r.TC::text AS tc, r.IDCOMPROBANTE::text AS id,
                   zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]) AS cambios,
                   ARRAY['finalizada', 'fechafinalizacion', 'anticipo'] AS libres,
                   coalesce(s.FINALIZADA, 0) IN (0, 1) AND (coalesce(s.FINALIZADA, 0) = 1 OR s.FINALIZADA IS NOT DISTINCT FROM r.FINALIZADA)
                   AND (s.ANTICIPO IS NOT DISTINCT FROM r.ANTICIPO
                        OR (s.ANTICIPO = 2 AND upper(btrim(r.TC::text)) = 'FC'
                            AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte n WHERE n.zq_real IS NULL AND NOT n.zq_borrado
                                           AND upper(btrim(n.NROANTICIPO::text)) = upper(btrim(r.IDCOMPROBANTE::text))))) AS valores
              FROM zq_borrador.v_mv_cpte s JOIN V_MV_CPTE r ON r.ctid = s.zq_real WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado
            UNION ALL
            SELECT 'V_MV_CPTEINSUMOS', r.TC::text, r.IDCOMPROBANTE::text,
                   zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]),
                   ARRAY['cantidadafacturar', 'cantidadafacturarud', 'cantidadpreparada', 'cantidadpreparadaud', 'recepcion'],
                   (s.CANTIDADAFACTURAR IS NOT DISTINCT FROM r.CANTIDADAFACTURAR OR s.CANTIDADAFACTURAR = 0)
                   AND (s.CANTIDADAFACTURARUD IS NOT DISTINCT FROM r.CANTIDADAFACTURARUD OR s.CANTIDADAFACTURARUD = 0)
                   AND (s.RECEPCION IS NOT DISTINCT FROM r.RECEPCION OR s.RECEPCION = -999)
                   AND coalesce(s.CANTIDADPREPARADA, 0) >= coalesce(r.CANTIDADPREPARADA, 0)
                   AND coalesce(s.CANTIDADPREPARADAUD, 0) >= coalesce(r.CANTIDADPREPARADAUD, 0)
                   -- (an origin's line is closed by a line of the save of its article)
                   AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos n
                                WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND n.IDARTICULO = r.IDARTICULO
                                  AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = ANY (docs))
              FROM zq_borrador.v_mv_cpteinsumos s JOIN V_MV_CPTEINSUMOS r ON r.ctid = s.zq_real WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado
            UNION ALL
            SELECT 'V_MV_CPTETAREAS', r.TC::text, r.IDCOMPROBANTE::text,
                   zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]),
                   ARRAY['nrofactura'],
                   EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte n
                            WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND upper(btrim(n.IDCOMPROBANTE::text)) = upper(btrim(coalesce(s.NROFACTURA::text, '')))
                              AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE o WHERE o.TC = r.TC AND o.IDCOMPROBANTE = r.IDCOMPROBANTE
                                                 AND coalesce(o.IDCOMPLEMENTO, 0) = 0 AND o.CUENTA IS DISTINCT FROM n.CUENTA))
              FROM zq_borrador.v_mv_cptetareas s JOIN V_MV_CPTETAREAS r ON r.ctid = s.zq_real WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado
            UNION ALL
            SELECT 'V_MV_STOCK', r.TC::text, r.IDCOMPROBANTE::text,
                   zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]),
                   ARRAY['revisado'], coalesce(s.REVISADO, 0) = 1
              FROM zq_borrador.v_mv_stock s JOIN V_MV_STOCK r ON r.ctid = s.zq_real WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado
            UNION ALL
            SELECT 'V_MV_CPTE_OBSERV', r.TC::text, r.IDCOMPROBANTE::text,
                   zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]),
                   ARRAY[]::text[], true
              FROM zq_borrador.v_mv_cpte_observ s JOIN V_MV_CPTE_OBSERV r ON r.ctid = s.zq_real WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado
            UNION ALL
            SELECT 'V_MV_RESERVAS', r.TC::text, r.IDCOMPROBANTE::text,
                   zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]),
                   ARRAY[]::text[], true
              FROM zq_borrador.v_mv_reservas s JOIN V_MV_RESERVAS r ON r.ctid = s.zq_real WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado) x
         WHERE cardinality(x.cambios) > 0
           AND (NOT x.cambios <@ x.libres OR NOT x.valores
                -- A task's invoice is written on tasks the invoice's remarks name (the origin's,
                -- or any not invoiced yet) of its own account.
                OR (x.tabla <> 'V_MV_CPTETAREAS' AND NOT zq_clave_marca(x.tc, x.id) = ANY (origenes)))
        LIMIT 1
    LOOP
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('cambió %s de la fila de %s de %s %s, que esta grabación no cierra',
                                                        array_to_string(f.cambios, ', '), f.tabla, btrim(coalesce(f.tc, '')), btrim(coalesce(f.id, ''))));
    END LOOP;
    SELECT r.TC::text AS tc, r.IDCOMPROBANTE::text AS id INTO f
      FROM zq_borrador.v_mv_cptetareas s JOIN V_MV_CPTETAREAS r ON r.ctid = s.zq_real
     WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado AND s.NROFACTURA IS DISTINCT FROM r.NROFACTURA
       AND NOT zq_clave_marca(r.TC::text, r.IDCOMPROBANTE::text) = ANY (origenes) AND btrim(coalesce(r.NROFACTURA::text, '')) <> ''
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la tarea de %s %s ya está facturada', btrim(f.tc), btrim(f.id)));
    END IF;
    -- A document's stock rows move its lines' articles (or their components), by no more than
    -- its lines carry (net, and twice over for a transfer's two rows); a components' consumption
    -- moves components of the lines of the document it names, by no more than those lines take.
    SELECT x.tc, x.id, x.articulo INTO f FROM (
        SELECT k.TC::text AS tc, k.IDCOMPROBANTE::text AS id, k.IDARTICULO::text AS articulo,
               -- (a lot's or serial's rows take the quantities the desk's list of entries gives
               -- each, beyond the line's: they are bound, with the rest, only twice over)
               abs(sum(coalesce(k.CANTIDAD, 0)) FILTER (WHERE btrim(coalesce(k.NROLOTE::text, '')) = '' AND btrim(coalesce(k.NROSERIE::text, '')) = ''))
                   AS neto,
               coalesce(sum(abs(coalesce(k.CANTIDAD, 0)))
                            FILTER (WHERE btrim(coalesce(k.NROLOTE::text, '')) = '' AND btrim(coalesce(k.NROSERIE::text, '')) = ''), 0) AS movido,
               sum(abs(coalesce(k.CANTIDAD, 0))) AS con_lote,
               -- (the balances read a row's quantity in base units where it has one)
               sum(abs(coalesce(k.CANTIDADUD, k.CANTIDAD, 0))) AS en_unidades,
               abs(sum(coalesce(k.CANTIDADUD, k.CANTIDAD, 0))) AS neto_unidades,
               CASE WHEN zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text) = ANY (docs)
                    THEN zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text) ELSE min(zq_clave_marca(k.TC_ORIGEN::text, k.IDCOMPROBANTE_ORIGEN::text)) END
                   AS dueno
          FROM zq_borrador.v_mv_stock k
         WHERE k.zq_real IS NULL AND NOT k.zq_borrado
         GROUP BY k.TC, k.IDCOMPROBANTE, k.IDARTICULO) x
      LEFT JOIN LATERAL (
           SELECT sum(abs(coalesce(n.CANTIDAD, 0)) * greatest(1, abs(coalesce(n.CANTIDADUD, 1)))
                      * CASE WHEN n.IDARTICULO = x.articulo THEN 1 ELSE abs(coalesce(i.CANTIDAD, 0)) END) AS tope
             FROM zq_borrador.v_mv_cpteinsumos n
             -- (a free component, "*…", moves as "*")
             LEFT JOIN V_MA_INSUMOS i ON i.IDARTICULO = n.IDARTICULO
                  AND (i.IDARTICULOINSUMO = x.articulo::bpchar
                       OR (btrim(x.articulo) = '*' AND left(i.IDARTICULOINSUMO::text COLLATE "C", 1) = '*'))
            WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = x.dueno
              AND (n.IDARTICULO = x.articulo::bpchar OR i.IDARTICULO IS NOT NULL)) l ON true
     WHERE l.tope IS NULL OR coalesce(x.neto, 0) > l.tope + 0.0001 OR x.movido > 2 * l.tope + 0.0001
        OR x.con_lote > 2 * l.tope + 0.0001 OR x.en_unidades > 2 * l.tope + 0.0001
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el stock de %s en %s %s no es el de sus líneas', btrim(f.articulo), btrim(f.tc), btrim(f.id)));
    END IF;
    -- Each article's stock of a document goes the way the desk moves it: the owner's type's sign
    -- (V_TA_CPTE's ES, 'E' in and 'S' out, else the types the desk lists; a type it does not
    -- find takes goods out) on each line's quantity, so a negative line comes back; a components'
    -- consumption moves the components as its document does and a produced article back; a
    -- production order moves each article either way (it marks which lines it produces). The
    -- net, in quantity and in base units, stays within what the lines going each way carry
    -- (twice over for lots and serials, and either way on a negative line's lots, whose entries
    -- the desk takes as listed). And a line's unit coefficient, which gives its base units, is 1
    -- or an equivalence its article holds for its unit (the kilogram's through the base unit),
    -- unless the user typed it (an article that asks its equivalence, a timber length) or the
    -- line came with it from its origin.
    SELECT y.* INTO f FROM (
        SELECT 'sentido' AS falla, x.tc, x.id, x.articulo, NULL::numeric AS coeficiente FROM (
            SELECT k.TC::text AS tc, k.IDCOMPROBANTE::text AS id, k.IDARTICULO::text AS articulo,
                   sum(coalesce(k.CANTIDAD, 0))::numeric AS neto, sum(coalesce(k.CANTIDADUD, k.CANTIDAD, 0))::numeric AS neto_unidades,
                   bool_or(btrim(coalesce(k.NROLOTE::text, '')) <> '' OR btrim(coalesce(k.NROSERIE::text, '')) <> '') AS con_lote,
                   CASE WHEN zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text) = ANY (docs)
                        THEN zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text) ELSE min(zq_clave_marca(k.TC_ORIGEN::text, k.IDCOMPROBANTE_ORIGEN::text)) END
                       AS dueno
              FROM zq_borrador.v_mv_stock k
             WHERE k.zq_real IS NULL AND NOT k.zq_borrado
             GROUP BY k.TC, k.IDCOMPROBANTE, k.IDARTICULO) x
          CROSS JOIN LATERAL (
               SELECT * FROM zq_sentido_stock(split_part(x.dueno COLLATE "C", '|', 1))) s
          CROSS JOIN LATERAL zq_lineas_del_stock(x.dueno, x.tc, x.id, x.articulo, false, NULL) q
         WHERE NOT (split_part(x.dueno COLLATE "C", '|', 1) = 'OP' AND x.dueno = zq_clave_marca(x.tc, x.id))
           AND NOT EXISTS (
               SELECT 1 FROM (VALUES (1, s.entra), (-1, s.sale)) d(signo, puede),
                      LATERAL (SELECT CASE WHEN x.con_lote THEN 2 ELSE 1 END AS veces) v
                WHERE d.puede
                  AND d.signo * x.neto >= -v.veces * q.vuelve - 0.0001
                  AND d.signo * x.neto <= v.veces * q.va + CASE WHEN x.con_lote THEN 2 * q.vuelve ELSE 0 END + 0.0001
                  AND d.signo * x.neto_unidades >= -v.veces * q.vuelve_unidades - 0.0001
                  AND d.signo * x.neto_unidades <= v.veces * q.va_unidades + CASE WHEN x.con_lote THEN 2 * q.vuelve_unidades ELSE 0 END + 0.0001)
        UNION ALL
        SELECT 'unidad', n.TC::text, n.IDCOMPROBANTE::text, n.IDARTICULO::text, n.CANTIDADUD::numeric
          FROM zq_borrador.v_mv_cpteinsumos n
          LEFT JOIN V_MA_ARTICULOS a ON a.IDARTICULO = n.IDARTICULO
         WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = ANY (docs)
           AND coalesce(n.CANTIDADUD, 0) NOT IN (0, 1)
           AND coalesce(a.PIDEEQUIVALENCIA, 0) = 0
           AND NOT (upper(zq_ajuste_datos('MADERERA')) NOT IN ('', 'NO')
                    AND upper(btrim(coalesce(a.PIDEMEDIDAS::text, ''))) NOT IN ('', '0', 'NO', 'N', 'FALSO', 'FALSE', 'F'))
           AND NOT EXISTS (SELECT 1 FROM S_TA_EQUIV e
                            WHERE e.IDARTICULO = n.IDARTICULO AND abs(e.COEFICIENTE::numeric - n.CANTIDADUD::numeric) <= 0.0001
                              AND upper(btrim(coalesce(n.IDUNIDAD::text, ''))) IN (upper(btrim(e.IDUNIDAD::text)), upper(btrim(e.IDUNIDAD_EQUIV::text))))
           AND NOT EXISTS (SELECT 1 FROM S_TA_EQUIV kg JOIN S_TA_EQUIV e ON e.IDARTICULO = kg.IDARTICULO AND e.IDUNIDAD_EQUIV = kg.IDUNIDAD_EQUIV
                            WHERE kg.IDARTICULO = n.IDARTICULO AND kg.IDUNIDAD_EQUIV = a.IDUNIDAD
                              AND upper(btrim(kg.IDUNIDAD::text)) = upper(btrim(coalesce(n.IDUNIDAD::text, '')))
                              AND upper(btrim(kg.IDUNIDAD::text)) = upper(zq_ajuste_datos('UNIDADDEMEDIDA_KG'))
                              AND abs((kg.COEFICIENTE * e.COEFICIENTE)::numeric - n.CANTIDADUD::numeric) <= 0.0001)
           -- (two lines of the origin merged weigh their coefficients)
           AND NOT EXISTS (SELECT 1 FROM unnest(origenes) o(k)
                             JOIN V_MV_CPTEINSUMOS r ON r.TC = split_part(o.k COLLATE "C", '|', 1)::bpchar AND r.IDCOMPROBANTE = split_part(o.k COLLATE "C", '|', 2)::bpchar
                            WHERE r.IDARTICULO = n.IDARTICULO
                           HAVING n.CANTIDADUD BETWEEN min(r.CANTIDADUD) - 0.0001 AND max(r.CANTIDADUD) + 0.0001)
    ) y
    LIMIT 1;
    IF FOUND THEN
        IF f.falla = 'unidad' THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el coeficiente %s de la unidad de %s en %s %s no es una equivalencia de su artículo',
                                                            f.coeficiente, btrim(f.articulo), btrim(f.tc), btrim(f.id)));
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el stock de %s en %s %s va al revés o más allá de sus líneas', btrim(f.articulo),
                                                        btrim(f.tc), btrim(f.id)));
    END IF;
    -- And row by row, in each depot: the desk writes a line's rows in the line's depot (else the
    -- header's, else the default one), each the way its line goes, so what goes each way in a
    -- depot is within what the lines of that depot carry that way; a pair that cancels out, or
    -- goes out of one depot and into another, is none of its lines'. A row without depot is the
    -- document's. A production order moves its articles either way, a transfer between its two
    -- depots: only those keep the net bound alone.
    SELECT x.tc, x.id, x.articulo, x.deposito INTO f FROM (
        SELECT k.TC::text AS tc, k.IDCOMPROBANTE::text AS id, k.IDARTICULO::text AS articulo, d.dueno,
               coalesce(nullif(btrim(k.IDDEPOSITO::text), ''), c.deposito) AS deposito,
               bool_or(btrim(coalesce(k.NROLOTE::text, '')) <> '' OR btrim(coalesce(k.NROSERIE::text, '')) <> '') AS con_lote,
               array_agg(coalesce(k.CANTIDAD, 0)::numeric) AS cantidades, array_agg(coalesce(k.CANTIDADUD, k.CANTIDAD, 0)::numeric) AS unidades
          FROM zq_borrador.v_mv_stock k
          CROSS JOIN LATERAL (
               SELECT CASE WHEN zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text) = ANY (docs) THEN zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text)
                           ELSE (SELECT min(zq_clave_marca(o.TC_ORIGEN::text, o.IDCOMPROBANTE_ORIGEN::text)) FROM zq_borrador.v_mv_stock o
                                  WHERE o.zq_real IS NULL AND NOT o.zq_borrado AND o.TC = k.TC AND o.IDCOMPROBANTE = k.IDCOMPROBANTE
                                    AND o.IDARTICULO = k.IDARTICULO) END AS dueno) d
          CROSS JOIN LATERAL (SELECT zq_deposito_del_documento(d.dueno) AS deposito) c
         WHERE k.zq_real IS NULL AND NOT k.zq_borrado
         GROUP BY 1, 2, 3, 4, 5) x
      CROSS JOIN LATERAL (
           SELECT * FROM zq_sentido_stock(split_part(x.dueno COLLATE "C", '|', 1))) s
      CROSS JOIN LATERAL zq_lineas_del_stock(x.dueno, x.tc, x.id, x.articulo, true, x.deposito) q
     WHERE split_part(x.dueno COLLATE "C", '|', 1) NOT IN ('OP', 'TR')
       AND NOT EXISTS (
           SELECT 1 FROM (VALUES (1, s.entra), (-1, s.sale)) d(signo, puede),
                  LATERAL (SELECT CASE WHEN x.con_lote THEN 2 ELSE 1 END AS veces) v,
                  LATERAL (SELECT (SELECT coalesce(sum(greatest(d.signo * c, 0)), 0) FROM unnest(x.cantidades) c) AS va,
                                  (SELECT coalesce(sum(greatest(-d.signo * c, 0)), 0) FROM unnest(x.cantidades) c) AS vuelve,
                                  (SELECT coalesce(sum(greatest(d.signo * c, 0)), 0) FROM unnest(x.unidades) c) AS va_unidades,
                                  (SELECT coalesce(sum(greatest(-d.signo * c, 0)), 0) FROM unnest(x.unidades) c) AS vuelve_unidades) m
            WHERE d.puede
              AND m.va <= v.veces * q.va + CASE WHEN x.con_lote THEN 2 * q.vuelve ELSE 0 END + 0.0001
              AND m.vuelve <= v.veces * q.vuelve + 0.0001
              AND m.va_unidades <= v.veces * q.va_unidades + CASE WHEN x.con_lote THEN 2 * q.vuelve_unidades ELSE 0 END + 0.0001
              AND m.vuelve_unidades <= v.veces * q.vuelve_unidades + 0.0001)
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el stock de %s en %s %s va al depósito %s o sale de él más allá de sus líneas',
                                                        btrim(f.articulo), btrim(f.tc), btrim(f.id), coalesce(btrim(f.deposito), '(ninguno)')));
    END IF;
    -- What an origin's lines say is prepared grows by no more than this save's lines of each article.
    SELECT r.TC::text AS tc, r.IDCOMPROBANTE::text AS id, r.IDARTICULO::text AS articulo INTO f
      -- (each changed row looks up its stored one: the stored lines are never walked for their order)
      FROM zq_borrador.v_mv_cpteinsumos s
      JOIN LATERAL (SELECT * FROM V_MV_CPTEINSUMOS l WHERE l.ctid = s.zq_real OFFSET 0) r ON true
     WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado
     GROUP BY r.TC, r.IDCOMPROBANTE, r.IDARTICULO
    HAVING sum(coalesce(s.CANTIDADPREPARADA, 0) - coalesce(r.CANTIDADPREPARADA, 0))
           > coalesce((SELECT sum(abs(coalesce(n.CANTIDAD, 0))) FROM zq_borrador.v_mv_cpteinsumos n
                        WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND n.IDARTICULO = r.IDARTICULO
                          AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = ANY (docs)), 0)
        OR sum(coalesce(s.CANTIDADPREPARADAUD, 0) - coalesce(r.CANTIDADPREPARADAUD, 0))
           > coalesce((SELECT sum(abs(coalesce(n.CANTIDADUD, 0))) FROM zq_borrador.v_mv_cpteinsumos n
                        WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND n.IDARTICULO = r.IDARTICULO
                          AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = ANY (docs)), 0)
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('preparó de %s en %s %s más de lo que graba', btrim(f.articulo), btrim(f.tc), btrim(f.id)));
    END IF;

    -- ---- applications ----
    -- New: the save's own document applying (a receipt paying the document, a credit note
    -- applying what it credits), or a document without header of the save applying one of
    -- it; a trip's; the reconciliation of a note a debit note of the save settles; a delivery
    -- note made from an invoice applied by that invoice (no other stored document applies one
    -- of the save: a stored receipt is not made to pay it). An invoice is paid only by a credit
    -- note or a receipt, and a receipt pays only documents of its own save.
    SELECT m.TC::text AS tc, zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text) AS id,
           m.TCO_ORIGEN::text AS tco, zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text, m.LETRA_ORIGEN::text,
                                                         m.IDCOMPROBANTE_ORIGEN::text) AS ido,
           m.zq_real, m.zq_borrado INTO f
      FROM zq_borrador.mv_aplicacion m,
           LATERAL (SELECT zq_clave_marca(m.TC::text, zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text)) AS a,
                           zq_clave_marca(m.TCO_ORIGEN::text, zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text, m.LETRA_ORIGEN::text,
                                                                                m.IDCOMPROBANTE_ORIGEN::text)) AS o,
                           upper(btrim(coalesce(m.TC::text, ''))) AS ta, upper(btrim(coalesce(m.TCO_ORIGEN::text, ''))) AS tor) k
     WHERE CASE
        WHEN m.zq_real IS NULL AND NOT m.zq_borrado THEN NOT (
             ((k.a = ANY (docs)
               OR (k.a = ANY (sin_cabecera) AND k.o = ANY (docs))
               -- (a trip of the save, or a live stored one)
               OR (k.ta = 'VJ' AND k.o = ANY (docs)
                   AND (k.a = ANY (sin_cabecera)
                        OR EXISTS (SELECT 1 FROM MV_VIAJES v WHERE upper(btrim(v.TC::text)) = 'VJ'
                                      AND v.IDCOMPROBANTE = zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text)::bpchar
                                      AND coalesce(v.ANULADO, 0) = 0)))
               OR (k.o = ANY (docs) AND k.a = ANY (origenes) AND k.tor = 'RM' AND k.ta IN ('FC', 'TK', 'TKFC', 'FP')))
              AND (k.tor NOT IN ('FC', 'TK', 'TKFC', 'ND', 'FP') OR k.ta IN ('NC', 'NCFP', 'CBCT', 'CBFP', 'VJ'))
              AND (k.ta NOT IN ('CBCT', 'CBFP') OR k.o = ANY (docs))
              AND (k.tor NOT IN ('CBCT', 'CBFP') OR k.o = ANY (docs)))
             OR (k.ta = 'NCPE' AND k.tor = 'NCPE' AND k.a = ANY (notas)
                 AND k.o = left(k.a, length(k.a) - 1) || 'C'
                 AND EXISTS (SELECT 1 FROM zq_borrador.mv_asientos a
                              WHERE a.zq_real IS NULL AND NOT a.zq_borrado
                                AND zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text)) = k.o)))
        WHEN m.zq_borrado AND m.zq_real IS NOT NULL THEN NOT (
             -- (the desk's statement names the document's key where its trip rows keep the
             -- trip's: only a row that is that document's own goes, never another's on the trip)
             (k.ta = 'VJ' AND zq_clave_marca(m.TCO_ORIGEN::text, m.IDCOMPROBANTE::text) = ANY (docs) AND k.o = ANY (docs))
             OR (k.ta = 'NCPE' AND k.a = ANY (notas)))
        ELSE true END
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s la aplicación de %s %s a %s %s, que no es de esta grabación',
                                                        CASE WHEN f.zq_real IS NULL THEN 'escribió' WHEN f.zq_borrado THEN 'quitó' ELSE 'cambió' END,
                                                        btrim(coalesce(f.tc, '')), f.id, btrim(coalesce(f.tco, '')), f.ido));
    END IF;

    -- A document of the save applies documents of its own account, under its own account; a
    -- credit note applies no more than its amount, a receipt no more than its entry collects on
    -- the account (the desk leaves a receipt's header amount blank).
    SELECT m.TC::text AS tc, upper(btrim(n.IDCOMPROBANTE::text)) AS id, m.TCO_ORIGEN::text AS tco,
           zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text, m.LETRA_ORIGEN::text, m.IDCOMPROBANTE_ORIGEN::text) AS ido INTO f
      FROM zq_borrador.mv_aplicacion m
      JOIN zq_borrador.v_mv_cpte n ON n.zq_real IS NULL AND NOT n.zq_borrado
           AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text)
               = zq_clave_marca(m.TC::text, zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text))
     WHERE m.zq_real IS NULL AND NOT m.zq_borrado
       AND ((btrim(coalesce(m.CUENTA::text, '')) <> '' AND m.CUENTA IS DISTINCT FROM n.CUENTA)
            OR EXISTS (SELECT 1 FROM V_MV_CPTE o
                        WHERE o.TC = upper(btrim(coalesce(m.TCO_ORIGEN::text, '')))::bpchar
                          AND o.IDCOMPROBANTE = zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text, m.LETRA_ORIGEN::text,
                                                                  m.IDCOMPROBANTE_ORIGEN::text)::bpchar
                          AND coalesce(o.IDCOMPLEMENTO, 0) = 0 AND o.CUENTA IS DISTINCT FROM n.CUENTA))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la aplicación de %s %s a %s %s no es de la cuenta del comprobante',
                                                        btrim(coalesce(f.tc, '')), f.id, btrim(coalesce(f.tco, '')), f.ido));
    END IF;
    -- A document joins a stored trip as the desk puts it there: saved in the delivery runs with
    -- the trip typed (IDREPARTO -2), a delivery note or a document that moves stock, on one trip,
    -- the row under its own account and for its total. A trip of the save is a transport
    -- delivery note's, under its account and for its total too.
    SELECT zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text) AS viaje,
           m.TCO_ORIGEN::text AS tco, zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text, m.LETRA_ORIGEN::text,
                                                         m.IDCOMPROBANTE_ORIGEN::text) AS ido INTO f
      FROM zq_borrador.mv_aplicacion m
      CROSS JOIN LATERAL (SELECT zq_clave_marca(m.TCO_ORIGEN::text, zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text,
                                                                                     m.LETRA_ORIGEN::text, m.IDCOMPROBANTE_ORIGEN::text)) AS o) k
      LEFT JOIN zq_borrador.v_mv_cpte n ON n.zq_real IS NULL AND NOT n.zq_borrado AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = k.o
      CROSS JOIN LATERAL (SELECT zq_clave_marca(m.TC::text, zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text))
                                 = ANY (sin_cabecera) AS nuevo) t
     WHERE m.zq_real IS NULL AND NOT m.zq_borrado AND upper(btrim(coalesce(m.TC::text, ''))) = 'VJ'
       AND (n.TC IS NULL
            OR (t.nuevo AND upper(btrim(n.TC::text)) <> 'RM')
            OR (NOT t.nuevo
                AND (n.IDREPARTO IS DISTINCT FROM -2
                     OR NOT (upper(btrim(n.TC::text)) = 'RM'
                             OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_stock s WHERE s.zq_real IS NULL AND NOT s.zq_borrado
                                           AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = k.o))))
            OR NOT zq_mismo_codigo(m.CUENTA::text, n.CUENTA::text)
            OR abs(coalesce(m.IMPORTE, 0) - coalesce(n.IMPORTE, 0)) > 0.005
            OR (NOT t.nuevo AND (SELECT count(*) FROM zq_borrador.mv_aplicacion d
                 WHERE d.zq_real IS NULL AND NOT d.zq_borrado AND upper(btrim(coalesce(d.TC::text, ''))) = 'VJ'
                   AND NOT zq_clave_marca(d.TC::text, zq_clave_aplicada(d.SUCURSAL::text, d.NUMERO::text, d.LETRA::text, d.IDCOMPROBANTE::text))
                           = ANY (sin_cabecera)
                   AND zq_clave_marca(d.TCO_ORIGEN::text, zq_clave_aplicada(d.SUCURSAL_ORIGEN::text, d.NUMERO_ORIGEN::text, d.LETRA_ORIGEN::text,
                                                                            d.IDCOMPROBANTE_ORIGEN::text)) = k.o) > 1))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no va en el viaje %s: sólo lo lleva, una vez, un remito o un comprobante que mueve stock, '
                                                        'grabado en reparto con ese viaje, por su cuenta y su total',
                                                        btrim(coalesce(f.tco, '')), f.ido, f.viaje));
    END IF;
    SELECT x.tc, x.id, x.aplicado, x.importe INTO f FROM (
        SELECT n.TC::text AS tc, n.IDCOMPROBANTE::text AS id, sum(coalesce(m.IMPORTE, 0)) AS aplicado, bool_or(coalesce(m.IMPORTE, 0) < 0) AS negativa,
               CASE WHEN upper(btrim(n.TC::text)) IN ('NC', 'NCFP') THEN abs(coalesce(n.IMPORTE, 0))
                    ELSE (SELECT sum(CASE WHEN upper(btrim(a."debe-haber"::text)) = 'H' THEN coalesce(a.IMPORTE, 0) ELSE -coalesce(a.IMPORTE, 0) END)
                            FROM zq_borrador.mv_asientos a
                           WHERE a.zq_real IS NULL AND NOT a.zq_borrado AND a.CUENTA = n.CUENTA
                             AND zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                                 IN (zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text), zq_clave_marca(zq_tipo_equivalente(n.TC::text), n.IDCOMPROBANTE::text)))
               END AS importe
          FROM zq_borrador.mv_aplicacion m
          JOIN zq_borrador.v_mv_cpte n ON n.zq_real IS NULL AND NOT n.zq_borrado
               AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text)
                   = zq_clave_marca(m.TC::text, zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text))
         WHERE m.zq_real IS NULL AND NOT m.zq_borrado AND upper(btrim(n.TC::text)) IN ('NC', 'NCFP', 'CBCT', 'CBFP')
         GROUP BY n.TC, n.IDCOMPROBANTE, n.IMPORTE, n.CUENTA) x
     WHERE x.negativa OR x.aplicado > coalesce(x.importe, 0) + 0.005
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s aplica %s, más que su importe (%s)', btrim(f.tc), btrim(f.id), f.aplicado, f.importe));
    END IF;

    -- A new application is one the desk makes, by the applying type: an invoice, a delivery
    -- note or any document made of pending ones applies the delivery notes, work orders, quotes
    -- or orders it comes from; a credit note the sale it credits, or its counter receipt; a
    -- receipt the document its save collects; a trip the documents it carries; a supplier note
    -- the delivery note it returns, or, reconciled, its reversal. Nothing else is an origin of this desk's saves (a supplier's
    -- document, an electronic voucher another road stored).
    SELECT m.TC::text AS tc, zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text) AS id,
           m.TCO_ORIGEN::text AS tco, zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text, m.LETRA_ORIGEN::text,
                                                         m.IDCOMPROBANTE_ORIGEN::text) AS ido INTO f
      FROM zq_borrador.mv_aplicacion m,
           LATERAL (SELECT upper(btrim(coalesce(m.TC::text, ''))) AS ta, upper(btrim(coalesce(m.TCO_ORIGEN::text, ''))) AS tor) k
     WHERE m.zq_real IS NULL AND NOT m.zq_borrado
       AND NOT CASE
           WHEN k.ta = 'VJ' THEN true
           WHEN k.tor = 'RM' THEN k.ta IN ('FC', 'TK', 'TKFC', 'FP', 'RM', 'NC', 'NCFP', 'ND', 'NP', 'PR', 'REC', 'CBCT', 'CBFP', 'NCPE')
           WHEN k.tor IN ('OT', 'PR') THEN k.ta IN ('FC', 'TK', 'TKFC', 'FP', 'RM', 'NC', 'NCFP', 'ND', 'NP', 'PR', 'REC')
           WHEN k.tor = 'NP' THEN k.ta IN ('FC', 'TK', 'TKFC', 'FP', 'RM', 'CBCT', 'CBFP')
           WHEN k.tor IN ('FC', 'TK', 'TKFC', 'ND', 'FP') THEN k.ta IN ('NC', 'NCFP', 'CBCT', 'CBFP')
           WHEN k.tor IN ('NC', 'NCFP') THEN k.ta IN ('CBCT', 'CBFP')
           WHEN k.tor IN ('CBCT', 'CBFP') THEN k.ta IN ('NC', 'NCFP')
           WHEN k.tor = 'NCPE' THEN k.ta = 'NCPE'
           ELSE false END
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la aplicación de %s %s a %s %s no es de las que su tipo hace', btrim(coalesce(f.tc, '')),
                                                        f.id, btrim(coalesce(f.tco, '')), f.ido));
    END IF;
    -- Nor more than the origin owes, whatever its type: its total (in local money) less what the
    -- stored applications (but those of a document the save writes again) and the save's take.
    -- Not a delivery note, work order, quote or order, which an invoice applies with its own
    -- amount, nor a receipt of the save (its header carries no amount) or a reconciled note.
    SELECT x.tco, x.ido, x.nuevo + p.previo AS aplicado, t.total INTO f FROM (
        SELECT upper(btrim(m.TCO_ORIGEN::text)) AS tco,
               upper(zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text, m.LETRA_ORIGEN::text, m.IDCOMPROBANTE_ORIGEN::text)) AS ido,
               sum(coalesce(m.IMPORTE, 0)) AS nuevo, bool_or(coalesce(m.IMPORTE, 0) < 0) AS negativa
          FROM zq_borrador.mv_aplicacion m
         WHERE m.zq_real IS NULL AND NOT m.zq_borrado AND upper(btrim(coalesce(m.TC::text, ''))) <> 'VJ'
           AND upper(btrim(coalesce(m.TCO_ORIGEN::text, ''))) NOT IN ('RM', 'NP', 'PR', 'OT', 'CBCT', 'CBFP', 'NCPE')
         GROUP BY 1, 2) x
      CROSS JOIN LATERAL (
           SELECT coalesce(sum(coalesce(a.IMPORTE, 0)), 0) AS previo
             FROM MV_APLICACION a
            WHERE a.TCO_ORIGEN = x.tco::bpchar
              AND (a.IDCOMPROBANTE_ORIGEN = x.ido::bpchar
                   OR (a.SUCURSAL_ORIGEN = substr(x.ido, 1, 4)::bpchar AND a.NUMERO_ORIGEN = substr(x.ido, 5, 8)::bpchar
                       AND a.LETRA_ORIGEN = substr(x.ido, 13, 1)::bpchar))
              AND upper(btrim(coalesce(a.TC::text, ''))) <> 'VJ'
              AND NOT zq_clave_marca(a.TC::text, zq_clave_aplicada(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text, a.IDCOMPROBANTE::text)) = ANY (modificados)
              AND NOT EXISTS (SELECT 1 FROM zq_borrador.mv_aplicacion d WHERE d.zq_real = a.ctid AND d.zq_borrado)) p
      LEFT JOIN LATERAL (
           SELECT abs(coalesce(o.IMPORTE, 0))
                  * CASE WHEN btrim(coalesce(o.MONEDA::text, '')) NOT IN ('', '1') AND coalesce(o.COTIZACION, 0) > 1 THEN o.COTIZACION ELSE 1 END AS total
             FROM (SELECT n.IMPORTE, n.MONEDA, n.COTIZACION, 0 AS orden FROM zq_borrador.v_mv_cpte n
                    WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND n.TC = x.tco::bpchar AND n.IDCOMPROBANTE = x.ido::bpchar
                   UNION ALL
                   SELECT r.IMPORTE, r.MONEDA, r.COTIZACION, 1 FROM V_MV_CPTE r
                    WHERE r.TC = x.tco::bpchar AND r.IDCOMPROBANTE = x.ido::bpchar AND coalesce(r.IDCOMPLEMENTO, 0) = 0
                      AND NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte d WHERE d.zq_real = r.ctid AND d.zq_borrado)) o
            ORDER BY o.orden LIMIT 1) t ON true
     WHERE x.negativa OR t.total IS NULL OR x.nuevo + p.previo > t.total + 0.005
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('aplica %s a %s %s, más de lo que adeuda (%s)', f.aplicado, btrim(coalesce(f.tco, '')),
                                                        f.ido, coalesce(f.total::text, 'no está grabado')));
    END IF;

    -- ---- ledger ----
    -- A new entry is a document's of the save: posted under its type or the code it is posted
    -- with, or of one without header of the save. Its number is claimed by the save, and it
    -- balances.
    SELECT a.TC::text AS tc, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text) AS id, a.zq_real, a.zq_borrado INTO f
      FROM zq_borrador.mv_asientos a
     WHERE CASE
        WHEN a.zq_real IS NULL AND NOT a.zq_borrado THEN
             NOT (zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text)) = ANY (asientos)
                  OR (zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text)) = ANY (sin_cabecera)
                      AND (zq_clave_marca(a.TC_ORIGEN::text, a.CPTE_ORIGEN::text) = ANY (docs)
                           OR (mutual <> '' AND upper(btrim(a.TC::text)) = mutual))))
        WHEN a.zq_borrado THEN
             NOT zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text)) = ANY (modificados)
        ELSE false END
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s el asiento de %s %s, que no es de esta grabación',
                                                        CASE WHEN f.zq_real IS NULL THEN 'escribió' ELSE 'quitó' END, btrim(coalesce(f.tc, '')), f.id));
    END IF;
    -- And only of a type the desk posts: an invoice, a note, a counter receipt; where stock
    -- movements post their entry, a stock movement's own (a delivery note, a reception, an
    -- adjustment: any type but those, an order, a quote or a purchase); the cost of goods of one
    -- of those, a return's supplier note of its delivery note.
    SELECT a.TC::text AS tc, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text) AS id INTO f
      FROM zq_borrador.mv_asientos a,
           LATERAL (SELECT zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text)) AS k,
                           upper(btrim(coalesce(a.TC_ORIGEN::text, ''))) AS origen) x
     WHERE a.zq_real IS NULL AND NOT a.zq_borrado
       AND CASE WHEN x.k = ANY (sin_cabecera)
                THEN (upper(btrim(a.TC::text)) = 'CMV' AND x.origen NOT IN ('FC', 'TK', 'TKFC', 'NC', 'ND', 'NCFP', 'FP'))
                     OR (x.k COLLATE "C" LIKE 'NCPE|%' AND x.k COLLATE "C" NOT LIKE 'NCPE|%C' AND x.origen <> 'RM')
                ELSE NOT EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte n
                                  WHERE n.zq_real IS NULL AND NOT n.zq_borrado
                                    AND (upper(btrim(n.TC::text)) IN ('FC', 'TK', 'TKFC', 'NC', 'ND', 'NCFP', 'FP', 'CBCT', 'CBFP')
                                         OR (zq_asienta_stock(n.TC::text) AND upper(btrim(zq_ajuste_datos('AsientosXStock'))) = 'SI'))
                                    AND x.k IN (zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text),
                                                zq_clave_marca(zq_tipo_equivalente(n.TC::text), n.IDCOMPROBANTE::text))) END
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('escribió el asiento de %s %s, que su comprobante no asienta', btrim(coalesce(f.tc, '')), f.id));
    END IF;
    -- A payment taken in (a cheque's, a bank's or a card's row on the debit side: what puts a
    -- cheque in the portfolio) is only a counter receipt's, and its payments take no more than
    -- the receipt collects from its customer: what its entry credits the customer, net (a
    -- customer row debited and credited again collects nothing).
    SELECT a.TC::text AS tc, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text) AS id, r.cuenta, sum(coalesce(a.IMPORTE, 0)) AS pagos INTO f
      FROM zq_borrador.mv_asientos a
      LEFT JOIN LATERAL (
           SELECT n.CUENTA::text AS cuenta FROM zq_borrador.v_mv_cpte n
            WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND upper(btrim(n.TC::text)) IN ('CBCT', 'CBFP')
              AND zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                  IN (zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text), zq_clave_marca(zq_tipo_equivalente(n.TC::text), n.IDCOMPROBANTE::text))
            LIMIT 1) r ON true
     WHERE a.zq_real IS NULL AND NOT a.zq_borrado
       AND upper(btrim(coalesce(a."debe-haber"::text, ''))) = 'D'
       AND (a.NROCOMPROBANTEBANCARIO IS NOT NULL OR btrim(coalesce(a.IDBANCO::text, '')) <> ''
            OR btrim(coalesce(a.TJ_NROCUPON::text, '')) <> '' OR btrim(coalesce(a.TJ_AUTORIZO::text, '')) <> ''
            OR btrim(coalesce(a.TJ_NROSOCIO::text, '')) <> '')
     GROUP BY a.TC, a.SUCURSAL, a.NUMERO, a.LETRA, r.cuenta
    HAVING r.cuenta IS NULL
        OR sum(coalesce(a.IMPORTE, 0))
           > coalesce((SELECT sum(CASE WHEN upper(btrim(coalesce(c."debe-haber"::text, ''))) = 'H' THEN coalesce(c.IMPORTE, 0)
                                       ELSE -coalesce(c.IMPORTE, 0) END) FROM zq_borrador.mv_asientos c
                        WHERE c.zq_real IS NULL AND NOT c.zq_borrado AND c.TC = a.TC AND c.SUCURSAL = a.SUCURSAL AND c.NUMERO = a.NUMERO
                          AND c.LETRA = a.LETRA AND zq_mismo_codigo(c.CUENTA::text, r.cuenta)), 0) + 0.005
     LIMIT 1;
    IF FOUND THEN
        IF f.cuenta IS NULL THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el asiento de %s %s lleva cheques, bancos o tarjetas: sólo los lleva el recibo de un cobro',
                                                            btrim(coalesce(f.tc, '')), f.id));
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el recibo %s %s lleva pagos por %s, más de lo que cobra a la cuenta %s',
                                                        btrim(coalesce(f.tc, '')), f.id, f.pagos, btrim(f.cuenta)));
    END IF;
    -- A stock movement's entry is the stock road's: its motive's account (the motive its rows
    -- name or a stock motive the settings give) against the stock accounts of the articles it
    -- moves, one motive to an entry.
    WITH filas AS (
        SELECT a.TC::text AS tc, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text) AS id, a.CUENTA::text AS cuenta,
               EXISTS (SELECT 1 FROM V_MA_ARTICULOS r
                        WHERE zq_mismo_codigo(r.CUENTACONTABLEC::text, a.CUENTA::text)
                          AND (EXISTS (SELECT 1 FROM zq_borrador.v_mv_stock k WHERE k.zq_real IS NULL AND NOT k.zq_borrado
                                          AND k.TC = n.TC AND k.IDCOMPROBANTE = n.IDCOMPROBANTE AND zq_mismo_codigo(k.IDARTICULO::text, r.IDARTICULO::text))
                               OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpteinsumos l WHERE l.zq_real IS NULL AND NOT l.zq_borrado
                                             AND l.TC = n.TC AND l.IDCOMPROBANTE = n.IDCOMPROBANTE
                                             AND zq_mismo_codigo(l.IDARTICULO::text, r.IDARTICULO::text)))) AS de_articulo,
               EXISTS (SELECT 1 FROM V_TA_MOTIVOSTOCK m
                        WHERE zq_mismo_codigo(m.CUENTACONTABLE::text, a.CUENTA::text)
                          AND (EXISTS (SELECT 1 FROM unnest(ARRAY['MotivoStockDefault', 'MotivoStockRemito', 'MotivoStockComodato',
                                                                  'MotivoStockTransferencias', 'MotivoStockRecepcionOC']) c
                                        WHERE btrim(coalesce(zq_ajuste_datos(c), '')) <> '' AND zq_mismo_codigo(m.IDMOTIVOSTOCK::text, zq_ajuste_datos(c)))
                               OR EXISTS (SELECT 1 FROM zq_borrador.v_mv_stock k WHERE k.zq_real IS NULL AND NOT k.zq_borrado
                                             AND k.TC = n.TC AND k.IDCOMPROBANTE = n.IDCOMPROBANTE
                                             AND zq_mismo_codigo(k.IDMOTIVOSTOCK::text, m.IDMOTIVOSTOCK::text)))) AS de_motivo
          FROM zq_borrador.mv_asientos a
          JOIN zq_borrador.v_mv_cpte n ON n.zq_real IS NULL AND NOT n.zq_borrado AND zq_asienta_stock(n.TC::text)
                                      AND zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                                          IN (zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text),
                                              zq_clave_marca(zq_tipo_equivalente(n.TC::text), n.IDCOMPROBANTE::text))
         WHERE a.zq_real IS NULL AND NOT a.zq_borrado)
    SELECT x.tc, x.id, x.cuenta INTO f
      FROM filas x
     WHERE NOT (x.de_articulo OR x.de_motivo)
        OR (NOT x.de_articulo AND EXISTS (SELECT 1 FROM filas y WHERE y.tc = x.tc AND y.id = x.id AND NOT y.de_articulo
                                                                  AND NOT zq_mismo_codigo(y.cuenta, x.cuenta)))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el asiento de %s %s mueve la cuenta %s, que no es de su movimiento de stock',
                                                        btrim(coalesce(f.tc, '')), f.id, btrim(coalesce(f.cuenta, ''))));
    END IF;
    -- An entry moves a customer's or supplier's account only as its own document's: the account of
    -- the document it is posted under, or, for one without header, of the document it names as
    -- its origin or whose entry names it (a mutual's entry also moves the mutual's two accounts).
    SELECT a.TC::text AS tc, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text) AS id, a.CUENTA::text AS cuenta INTO f
      FROM zq_borrador.mv_asientos a
     WHERE a.zq_real IS NULL AND NOT a.zq_borrado AND zq_cuenta_de_tercero(a.CUENTA::text)
       AND NOT EXISTS (
           SELECT 1 FROM zq_borrador.v_mv_cpte n
            WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND zq_mismo_codigo(n.CUENTA::text, a.CUENTA::text)
              AND (zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                       IN (zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text), zq_clave_marca(zq_tipo_equivalente(n.TC::text), n.IDCOMPROBANTE::text))
                   OR (zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text)) = ANY (sin_cabecera)
                       AND (zq_clave_marca(a.TC_ORIGEN::text, a.CPTE_ORIGEN::text) = zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text)
                            OR EXISTS (SELECT 1 FROM zq_borrador.mv_asientos o
                                        WHERE o.zq_real IS NULL AND NOT o.zq_borrado
                                          AND zq_clave_marca(o.TC_ORIGEN::text, o.CPTE_ORIGEN::text)
                                              = zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                                          AND zq_clave_marca(o.TC::text, zq_numero_de(o.SUCURSAL::text, o.NUMERO::text, o.LETRA::text))
                                              IN (zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text),
                                                  zq_clave_marca(zq_tipo_equivalente(n.TC::text), n.IDCOMPROBANTE::text)))))))
       AND NOT (mutual <> '' AND upper(btrim(a.TC::text)) = mutual
                AND (zq_mismo_codigo(a.CUENTA::text, zq_ajuste_datos('CuentaMutualesAFacturar'))
                     OR zq_mismo_codigo(a.CUENTA::text, zq_ajuste_datos('CuentaMutualesAImputar'))))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el asiento de %s %s mueve la cuenta %s, que no es la de su comprobante',
                                                        btrim(coalesce(f.tc, '')), f.id, btrim(coalesce(f.cuenta, ''))));
    END IF;
    -- A stored entry changed: the note a debit note of the save reconciles, marked reconciled;
    -- the note's own origin, its state set back. Nothing else of it.
    SELECT r.TC::text AS tc, zq_numero_de(r.SUCURSAL::text, r.NUMERO::text, r.LETRA::text) AS id,
           zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]) AS cambios INTO f
      FROM zq_borrador.mv_asientos s JOIN MV_ASIENTOS r ON r.ctid = s.zq_real
     WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado
       AND cardinality(zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[])) > 0
       AND NOT ((zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]) <@ ARRAY['conciliado']
                 AND s.CONCILIADO = 1
                 AND zq_clave_marca(r.TC::text, zq_numero_de(r.SUCURSAL::text, r.NUMERO::text, r.LETRA::text)) = ANY (notas))
             OR (zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]) <@ ARRAY['estado']
                 AND s.ESTADO = 0
                 AND EXISTS (SELECT 1 FROM MV_ASIENTOS n
                              WHERE zq_clave_marca(n.TC::text, zq_numero_de(n.SUCURSAL::text, n.NUMERO::text, n.LETRA::text)) = ANY (notas)
                                AND zq_clave_marca(n.TC_ORIGEN::text, n.CPTE_ORIGEN::text)
                                    = zq_clave_marca(r.TC::text, zq_numero_de(r.SUCURSAL::text, r.NUMERO::text, r.LETRA::text)))))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('cambió %s del asiento de %s %s, que esta grabación no cierra',
                                                        array_to_string(f.cambios, ', '), btrim(coalesce(f.tc, '')), f.id));
    END IF;
    -- Each new entry balances and takes a number the save claims.
    SELECT a.TC::text AS tc, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text) AS id,
           bool_and(EXISTS (SELECT 1 FROM zq_borrador.mv_asientos_numeros n
                             WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND n.MES_OPERATIVO = a.MES_OPERATIVO AND n.PERIODO = a.PERIODO
                               AND n.TIPO_REG = coalesce(a.TIPO_REG, '')::bpchar AND n."numero asiento" = a."numero asiento")) AS reclamado,
           sum(CASE WHEN upper(btrim(a."debe-haber"::text)) = 'D' THEN coalesce(a.IMPORTE, 0) ELSE 0 END)
           - sum(CASE WHEN upper(btrim(a."debe-haber"::text)) = 'H' THEN coalesce(a.IMPORTE, 0) ELSE 0 END) AS diferencia,
           NOT (bool_or(upper(btrim(a."debe-haber"::text)) = 'D' AND coalesce(a.IMPORTE, 0) <> 0)
                AND bool_or(upper(btrim(a."debe-haber"::text)) = 'H' AND coalesce(a.IMPORTE, 0) <> 0)) AS de_un_lado INTO f
      FROM zq_borrador.mv_asientos a
     WHERE a.zq_real IS NULL AND NOT a.zq_borrado
     GROUP BY a.TC, a.SUCURSAL, a.NUMERO, a.LETRA, a.MES_OPERATIVO, a.PERIODO, coalesce(a.TIPO_REG, ''), a."numero asiento"
    HAVING NOT bool_and(EXISTS (SELECT 1 FROM zq_borrador.mv_asientos_numeros n
                                 WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND n.MES_OPERATIVO = a.MES_OPERATIVO AND n.PERIODO = a.PERIODO
                                   AND n.TIPO_REG = coalesce(a.TIPO_REG, '')::bpchar AND n."numero asiento" = a."numero asiento"))
        -- (an entry that moves anything has a debit and a credit: no tolerance takes one side alone)
        OR (bool_or(coalesce(a.IMPORTE, 0) <> 0)
            AND NOT (bool_or(upper(btrim(a."debe-haber"::text)) = 'D' AND coalesce(a.IMPORTE, 0) <> 0)
                     AND bool_or(upper(btrim(a."debe-haber"::text)) = 'H' AND coalesce(a.IMPORTE, 0) <> 0)))
        -- The desk's own tolerance, in the document's money; the sale's entry converted from
        -- another currency keeps its rounding row unconverted, so in local money the tolerance is
        -- its rate's: the rate the document's header carries, which its rows carry too, and at most
        -- the highest rate the company stores. The rows' rate alone converts nothing.
        OR abs(sum(CASE WHEN upper(btrim(a."debe-haber"::text)) = 'D' THEN coalesce(a.IMPORTE, 0) ELSE 0 END)
               - sum(CASE WHEN upper(btrim(a."debe-haber"::text)) = 'H' THEN coalesce(a.IMPORTE, 0) ELSE 0 END))
           > 0.2 * least(greatest(max(CASE WHEN btrim(coalesce(a.MONEDA::text, '')) IN ('', '1') THEN 1 ELSE coalesce(a.COTIZACION, 1) END), 1),
                         coalesce((SELECT greatest(CASE WHEN btrim(coalesce(n.MONEDA::text, '')) IN ('', '1') THEN 1 ELSE coalesce(n.COTIZACION, 1) END, 1)
                                     FROM zq_borrador.v_mv_cpte n
                                    WHERE n.zq_real IS NULL AND NOT n.zq_borrado
                                      AND zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                                          IN (zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text),
                                              zq_clave_marca(zq_tipo_equivalente(n.TC::text), n.IDCOMPROBANTE::text))
                                    ORDER BY 1 LIMIT 1), 1),
                         zq_cotizacion_mayor())
     LIMIT 1;
    IF FOUND THEN
        IF NOT f.reclamado THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el número del asiento de %s %s no lo reclamó la grabación', btrim(f.tc), f.id));
        END IF;
        IF f.de_un_lado THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el asiento de %s %s lleva filas de un solo lado (diferencia %s)', btrim(f.tc), f.id,
                                                            f.diferencia));
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el asiento de %s %s no balancea (diferencia %s)', btrim(f.tc), f.id, f.diferencia));
    END IF;
    -- An entry number is one document's entry, in a fiscal period the company keeps.
    SELECT a.MES_OPERATIVO AS mes, a.PERIODO AS periodo, a."numero asiento" AS numero INTO f
      FROM zq_borrador.mv_asientos a
     WHERE a.zq_real IS NULL AND NOT a.zq_borrado
     GROUP BY a.MES_OPERATIVO, a.PERIODO, coalesce(a.TIPO_REG, ''), a."numero asiento"
    HAVING count(DISTINCT zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))) > 1
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el número de asiento %s de %s/%s lo llevan asientos de dos comprobantes', f.numero, f.mes, f.periodo));
    END IF;
    -- (its month a month of the year, or of the period as year and month; its date in the period)
    SELECT a.PERIODO AS periodo INTO f
      FROM zq_borrador.mv_asientos a
     WHERE a.zq_real IS NULL AND NOT a.zq_borrado
       AND (NOT (coalesce(a.MES_OPERATIVO, 0) BETWEEN 1 AND 12 OR (a.MES_OPERATIVO % 100 BETWEEN 1 AND 12 AND a.MES_OPERATIVO / 100 BETWEEN 1900 AND 2999))
            OR (EXISTS (SELECT 1 FROM MV_EJERCICIOS)
                AND NOT EXISTS (SELECT 1 FROM MV_EJERCICIOS e
                                 WHERE e.PERIODO = a.PERIODO
                                   AND (a.FECHA IS NULL OR e."fecha desde" IS NULL OR a.FECHA >= e."fecha desde")
                                   AND (a.FECHA IS NULL OR e."fecha hasta" IS NULL OR a.FECHA < e."fecha hasta" + interval '1 day'))))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el asiento va al ejercicio %s, que la empresa no tiene, o fuera de sus meses o fechas',
                                                        coalesce(f.periodo::text, 'sin ejercicio')));
    END IF;
    -- A claimed entry number: new, used by an entry of the save, and the next ones of its register.
    SELECT n.MES_OPERATIVO AS mes, n.PERIODO AS periodo, n.TIPO_REG::text AS registro, n."numero asiento" AS numero, n.zq_real INTO f
      FROM zq_borrador.mv_asientos_numeros n
     WHERE n.zq_real IS NOT NULL OR n.zq_borrado OR n."numero asiento" < 1
        OR NOT EXISTS (SELECT 1 FROM zq_borrador.mv_asientos a
                        WHERE a.zq_real IS NULL AND NOT a.zq_borrado AND a.MES_OPERATIVO = n.MES_OPERATIVO AND a.PERIODO = n.PERIODO
                          AND coalesce(a.TIPO_REG, '')::bpchar = n.TIPO_REG AND a."numero asiento" = n."numero asiento")
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el número de asiento %s de %s/%s (registro "%s") no es de un asiento de esta grabación',
                                                        f.numero, f.mes, f.periodo, btrim(coalesce(f.registro, ''))));
    END IF;
    -- A number another stored entry (or its cost centres) already uses is taken: the desk numbers
    -- its entry again.
    SELECT n.MES_OPERATIVO AS mes, n.PERIODO AS periodo, n.TIPO_REG::text AS registro, n."numero asiento" AS numero INTO f
      FROM zq_borrador.mv_asientos_numeros n
     WHERE n.zq_real IS NULL AND NOT n.zq_borrado
       AND (EXISTS (SELECT 1 FROM MV_ASIENTOS a
                     WHERE a.MES_OPERATIVO = n.MES_OPERATIVO AND a.PERIODO = n.PERIODO AND coalesce(a.TIPO_REG, '')::bpchar = n.TIPO_REG
                       AND a."numero asiento" = n."numero asiento"
                       AND NOT EXISTS (SELECT 1 FROM zq_borrador.mv_asientos d WHERE d.zq_real = a.ctid AND d.zq_borrado))
            OR EXISTS (SELECT 1 FROM MV_ASIENTOSCCOSTO c
                        WHERE c.MES_OPERATIVO = n.MES_OPERATIVO AND c.PERIODO = n.PERIODO AND c.TIPO_REG = n.TIPO_REG
                          AND c."numero asiento" = n."numero asiento"
                          AND NOT EXISTS (SELECT 1 FROM zq_borrador.mv_asientosccosto d WHERE d.zq_real = c.ctid AND d.zq_borrado)))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_numero_tomado(p_tc, p_id, format('el número de asiento %s de %s/%s (registro "%s") ya es de otro asiento',
                                                            f.numero, f.mes, f.periodo, btrim(coalesce(f.registro, ''))));
    END IF;
    SELECT grupo.mes, grupo.periodo, grupo.registro, grupo.mayor, grupo.tope INTO f FROM (
        SELECT n.MES_OPERATIVO AS mes, n.PERIODO AS periodo, n.TIPO_REG AS registro, max(n."numero asiento")::bigint AS mayor,
               count(*) + 2 + greatest(
                   coalesce((SELECT max(a."numero asiento") FROM MV_ASIENTOS a
                              WHERE a.MES_OPERATIVO = n.MES_OPERATIVO AND a.PERIODO = n.PERIODO AND coalesce(a.TIPO_REG, '')::bpchar = n.TIPO_REG), 0),
                   coalesce((SELECT max(c."numero asiento") FROM MV_ASIENTOSCCOSTO c
                              WHERE c.MES_OPERATIVO = n.MES_OPERATIVO AND c.PERIODO = n.PERIODO AND c.TIPO_REG = n.TIPO_REG), 0),
                   coalesce((SELECT max(r."numero asiento") FROM MV_ASIENTOS_NUMEROS r
                              WHERE r.MES_OPERATIVO = n.MES_OPERATIVO AND r.PERIODO = n.PERIODO AND r.TIPO_REG = n.TIPO_REG), 0))::bigint AS tope
          FROM zq_borrador.mv_asientos_numeros n WHERE n.zq_real IS NULL AND NOT n.zq_borrado
         GROUP BY n.MES_OPERATIVO, n.PERIODO, n.TIPO_REG) grupo
     WHERE grupo.mayor > grupo.tope
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('reclamó el número de asiento %s de %s/%s (registro "%s"), más allá del siguiente (%s)',
                                                        f.mayor, f.mes, f.periodo, btrim(coalesce(f.registro::text, '')), f.tope));
    END IF;
    -- Cost centres only on the save's new entries.
    SELECT c."numero asiento" AS numero, c.MES_OPERATIVO AS mes, c.PERIODO AS periodo INTO f
      FROM zq_borrador.mv_asientosccosto c
     WHERE c.zq_real IS NOT NULL OR c.zq_borrado
        OR NOT EXISTS (SELECT 1 FROM zq_borrador.mv_asientos a
                        WHERE a.zq_real IS NULL AND NOT a.zq_borrado AND a.MES_OPERATIVO = c.MES_OPERATIVO AND a.PERIODO = c.PERIODO
                          AND coalesce(a.TIPO_REG, '')::bpchar = c.TIPO_REG AND a."numero asiento" = c."numero asiento")
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('los centros de costo del asiento %s de %s/%s no son de un asiento de esta grabación',
                                                        f.numero, f.mes, f.periodo));
    END IF;
    -- A document number claimed: of a document without header the save posts.
    SELECT c.TC::text AS tc, zq_numero_de(c.SUCURSAL::text, c.NUMERO::text, c.LETRA::text) AS id INTO f
      FROM zq_borrador.mv_cpte_numeros c
     WHERE c.zq_real IS NOT NULL OR c.zq_borrado
        OR NOT zq_clave_marca(c.TC::text, zq_numero_de(c.SUCURSAL::text, c.NUMERO::text, c.LETRA::text)) = ANY (sin_cabecera)
        OR NOT EXISTS (SELECT 1 FROM zq_borrador.mv_asientos a
                        WHERE a.zq_real IS NULL AND NOT a.zq_borrado AND a.TC = c.TC AND a.SUCURSAL = c.SUCURSAL AND a.NUMERO = c.NUMERO
                          AND a.LETRA = c.LETRA)
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el número reclamado de %s %s no es de un comprobante de esta grabación', btrim(f.tc), f.id));
    END IF;

    -- ---- trips ----
    SELECT v.TC::text AS tc, v.IDCOMPROBANTE::text AS id INTO f
      FROM zq_borrador.mv_viajes v
     WHERE v.zq_real IS NOT NULL OR v.zq_borrado OR NOT zq_clave_marca(v.TC::text, v.IDCOMPROBANTE::text) = ANY (sin_cabecera)
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el viaje %s %s no es de esta grabación', btrim(f.tc), f.id));
    END IF;

    -- ---- vouchers and mutuals: blank, taken by the document of the save that names them ----
    SELECT coalesce(r.IDTIPOBONO, s.IDTIPOBONO)::text AS tipo, coalesce(r.IDBONO, s.IDBONO) AS bono, s.zq_real INTO f
      FROM zq_borrador.v_mv_bonos s LEFT JOIN V_MV_BONOS r ON r.ctid = s.zq_real
     WHERE s.zq_real IS NULL OR s.zq_borrado
        OR (cardinality(zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[])) > 0
            AND NOT (zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[])
                         <@ ARRAY['tc', 'idcomprobante']
                     AND btrim(coalesce(r.TC::text, '')) = '' AND btrim(coalesce(r.IDCOMPROBANTE::text, '')) = ''
                     AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (docs)
                     AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte n
                                  WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND n.TC = s.TC AND n.IDCOMPROBANTE = s.IDCOMPROBANTE
                                    -- (the desk's voucher books are invoiced: an invoice ties them)
                                    AND n.CUENTA = r.CUENTA AND upper(btrim(n.TC::text)) IN ('FC', 'TK', 'TKFC', 'FP'))
                     AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte_observ o
                                  WHERE o.zq_real IS NULL AND NOT o.zq_borrado AND o.TC = s.TC AND o.IDCOMPROBANTE = s.IDCOMPROBANTE
                                    AND o.IDTIPOBONO = r.IDTIPOBONO AND btrim(coalesce(o.IDBONO::text, '')) = r.IDBONO::text)))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el bono %s %s sólo lo toma, pendiente, el comprobante de su cuenta que lo factura',
                                                        btrim(coalesce(f.tipo, '')), coalesce(f.bono::text, '')));
    END IF;
    SELECT coalesce(r.IDTIPOBONO, s.IDTIPOBONO)::text AS tipo, coalesce(r.IDBONO, s.IDBONO) AS bono INTO f
      FROM zq_borrador.v_mv_bonos_detalle s LEFT JOIN V_MV_BONOS_DETALLE r ON r.ctid = s.zq_real
     WHERE s.zq_real IS NULL OR s.zq_borrado
        OR (cardinality(zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[])) > 0
            AND NOT (zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]) <@ ARRAY['idnc']
                     AND btrim(coalesce(r.IDNC::text, '')) = ''
                     AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte n
                                  WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND upper(btrim(n.TC::text)) IN ('NC', 'NCFP')
                                    AND upper(btrim(n.IDCOMPROBANTE::text)) = upper(btrim(s.IDNC::text))
                                    AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte_observ o
                                                 WHERE o.zq_real IS NULL AND NOT o.zq_borrado AND o.TC = n.TC AND o.IDCOMPROBANTE = n.IDCOMPROBANTE
                                                   AND strpos(o.OBSERVACION::text COLLATE "C", 'Fecha: ' || btrim(coalesce(r.FECHARECEPCION::text, ''))) > 0
                                                   AND EXISTS (SELECT 1 FROM V_MV_BONOS b
                                                                WHERE b.IDBONO = r.IDBONO AND b.IDTIPOBONO = r.IDTIPOBONO
                                                                  AND strpos(o.OBSERVACION::text COLLATE "C", 'Cuenta ' || btrim(coalesce(b.CUENTACREDITO::text, '')) || ' ') > 0)))))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el bono recibido %s %s sólo lo acredita la nota de crédito que lo nombra',
                                                        btrim(coalesce(f.tipo, '')), coalesce(f.bono::text, '')));
    END IF;
    -- The note that credits received vouchers is the desk's: to the final consumer's account, for
    -- what those vouchers are worth (each line's amount without VAT, its VAT put back: a cent or
    -- two of rounding a line).
    SELECT n.TC::text AS tc, n.IDCOMPROBANTE::text AS id, n.CUENTA::text AS cuenta, n.IMPORTE AS importe, v.valor INTO f
      FROM zq_borrador.v_mv_cpte n
     CROSS JOIN LATERAL (
           SELECT sum(coalesce(b.UNITARIO, 0)) AS valor
             FROM zq_borrador.v_mv_bonos_detalle s JOIN V_MV_BONOS b ON b.IDBONO = s.IDBONO AND b.IDTIPOBONO = s.IDTIPOBONO
            WHERE s.zq_real IS NOT NULL AND NOT s.zq_borrado AND upper(btrim(coalesce(s.IDNC::text, ''))) = upper(btrim(n.IDCOMPROBANTE::text))) v
     WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND v.valor IS NOT NULL
       AND (zq_ajuste_datos('CuentaConsunmidorFinal') = '' OR NOT zq_mismo_codigo(n.CUENTA::text, zq_ajuste_datos('CuentaConsunmidorFinal'))
            OR n.IMPORTE IS NULL
            OR abs(n.IMPORTE - v.valor)
               > 0.02 * greatest(1, (SELECT count(*) FROM zq_borrador.v_mv_cpte_observ o
                                      WHERE o.zq_real IS NULL AND NOT o.zq_borrado AND o.TC = n.TC AND o.IDCOMPROBANTE = n.IDCOMPROBANTE)))
     LIMIT 1;
    IF FOUND THEN
        IF zq_ajuste_datos('CuentaConsunmidorFinal') = '' OR NOT zq_mismo_codigo(f.cuenta, zq_ajuste_datos('CuentaConsunmidorFinal')) THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s acredita bonos recibidos a la cuenta %s: sólo los acredita la del consumidor final',
                                                            btrim(f.tc), btrim(f.id), btrim(coalesce(f.cuenta, ''))));
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s acredita bonos recibidos por %s con un total de %s', btrim(f.tc), btrim(f.id),
                                                        f.valor, coalesce(f.importe::text, 'nada')));
    END IF;
    SELECT coalesce(r.ID, s.ID) AS id INTO f
      FROM zq_borrador.v_mv_mutuales s LEFT JOIN V_MV_MUTUALES r ON r.ctid = s.zq_real
     WHERE s.zq_real IS NULL OR s.zq_borrado
        OR (cardinality(zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[])) > 0
            AND NOT (zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]) <@ ARRAY['factura']
                     AND btrim(coalesce(r.FACTURA::text, '')) = ''
                     AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte n
                                  WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND upper(btrim(n.IDCOMPROBANTE::text)) = upper(btrim(s.FACTURA::text))
                                    -- (an invoice bills it; an order takes it as a line too, for the invoice made of it)
                                    AND n.CUENTA = r.CUENTA AND upper(btrim(n.TC::text)) IN ('FC', 'TK', 'TKFC', 'FP', 'NP')
                                    AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte_observ o
                                                 WHERE o.zq_real IS NULL AND NOT o.zq_borrado AND o.TC = n.TC AND o.IDCOMPROBANTE = n.IDCOMPROBANTE
                                                   AND o.IMPORTE = r.IMPORTE))))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el cargo de mutual %s sólo lo toma, pendiente, la factura que lo cobra', coalesce(f.id::text, '')));
    END IF;
    -- Each charge by a line of its own: no more charges of an amount than the document's remark
    -- lines of that amount (the desk writes a charge's line with its amount, and no voucher).
    SELECT m.FACTURA::text AS factura, m.IMPORTE AS importe INTO f
      FROM zq_borrador.v_mv_mutuales m
     WHERE m.zq_real IS NOT NULL AND NOT m.zq_borrado AND btrim(coalesce(m.FACTURA::text, '')) <> ''
     GROUP BY m.FACTURA, m.IMPORTE
    HAVING count(*) > (SELECT count(*) FROM zq_borrador.v_mv_cpte_observ o
                        WHERE o.zq_real IS NULL AND NOT o.zq_borrado AND upper(btrim(o.IDCOMPROBANTE::text)) = upper(btrim(m.FACTURA::text))
                          AND o.IMPORTE = m.IMPORTE AND btrim(coalesce(o.IDBONO::text, '')) = '')
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('marcó más cargos de mutual de %s como cobrados por %s que las líneas que los cobran',
                                                        f.importe, btrim(f.factura)));
    END IF;
    -- (and the document's total holds every charge it takes)
    SELECT n.TC::text AS tc, n.IDCOMPROBANTE::text AS id, n.IMPORTE AS importe, sum(coalesce(m.IMPORTE, 0)) AS cargos INTO f
      FROM zq_borrador.v_mv_mutuales m
      JOIN zq_borrador.v_mv_cpte n ON n.zq_real IS NULL AND NOT n.zq_borrado AND upper(btrim(n.IDCOMPROBANTE::text)) = upper(btrim(m.FACTURA::text))
     WHERE m.zq_real IS NOT NULL AND NOT m.zq_borrado AND btrim(coalesce(m.FACTURA::text, '')) <> ''
     GROUP BY n.TC, n.IDCOMPROBANTE, n.IMPORTE
    HAVING sum(coalesce(m.IMPORTE, 0)) > coalesce(n.IMPORTE, 0) + 0.005
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s cobra cargos de mutual por %s con un total de %s', btrim(f.tc), btrim(f.id),
                                                        f.cargos, coalesce(f.importe::text, 'nada')));
    END IF;

    -- ---- balances: each by exactly what the save's documents move (total less what was collected) ----
    SELECT s.CUENTA::text AS cuenta, s.IDVENDEDOR::text AS vendedor, coalesce(s.SALDO, 0) - coalesce(r.SALDO, 0) AS delta, e.esperado,
           s.zq_borrado AS borrado, r.ctid IS NOT NULL AND (s.CUENTA, s.IDVENDEDOR) IS DISTINCT FROM (r.CUENTA, r.IDVENDEDOR) AS movido,
           r.CUENTA::text AS cuenta_antes INTO f
      FROM zq_borrador.ma_cuentas_saldos s LEFT JOIN MA_CUENTAS_SALDOS r ON r.ctid = s.zq_real
      LEFT JOIN LATERAL (SELECT zq_saldo_esperado(s.CUENTA, s.IDVENDEDOR) AS esperado) e ON true
     WHERE s.zq_borrado OR (abs(coalesce(s.SALDO, 0) - coalesce(r.SALDO, 0)) > 0.005
                            AND (e.esperado IS NULL OR abs(coalesce(s.SALDO, 0) - coalesce(r.SALDO, 0) - e.esperado) > 0.005))
        OR (r.ctid IS NOT NULL AND (s.CUENTA, s.IDVENDEDOR) IS DISTINCT FROM (r.CUENTA, r.IDVENDEDOR))
     LIMIT 1;
    IF FOUND THEN
        IF f.borrado THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('quitó el saldo de la cuenta %s (vendedor "%s"), que ninguna grabación quita',
                                                            btrim(f.cuenta), btrim(coalesce(f.vendedor, ''))));
        ELSIF f.movido THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('pasó el saldo de la cuenta %s a la cuenta %s (vendedor "%s")',
                                                            btrim(f.cuenta_antes), btrim(f.cuenta), btrim(coalesce(f.vendedor, ''))));
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('movió el saldo de la cuenta %s (vendedor "%s") en %s, y sus comprobantes lo mueven en %s',
                                                        btrim(f.cuenta), btrim(coalesce(f.vendedor, '')), f.delta, coalesce(f.esperado, 0)));
    END IF;
    -- Where the desks keep the balances, each document that moves one leaves its move on the
    -- account's row and on its seller's: a save that leaves either behind is refused.
    IF zq_lleva_saldos() THEN
        SELECT k.cuenta, k.vendedor, e.esperado INTO f
          FROM (SELECT DISTINCT n.CUENTA AS cuenta, v.vendedor
                  FROM zq_borrador.v_mv_cpte n
                 CROSS JOIN LATERAL (VALUES (''::bpchar), (n.IDVENDEDOR::bpchar)) v(vendedor)
                 WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND zq_tipo_mueve_saldo(n.TC::text)
                   AND btrim(coalesce(n.CUENTA::text, '')) <> '' AND v.vendedor IS NOT NULL
                   AND (v.vendedor = ''::bpchar OR btrim(v.vendedor::text) <> '')) k
         CROSS JOIN LATERAL (SELECT zq_saldo_esperado(k.cuenta, k.vendedor) AS esperado) e
         WHERE abs(e.esperado) > 0.005
           AND NOT EXISTS (SELECT 1 FROM zq_borrador.ma_cuentas_saldos s LEFT JOIN MA_CUENTAS_SALDOS r ON r.ctid = s.zq_real
                            WHERE NOT s.zq_borrado AND s.CUENTA = k.cuenta AND s.IDVENDEDOR = k.vendedor
                              AND abs(coalesce(s.SALDO, 0) - coalesce(r.SALDO, 0) - e.esperado) <= 0.005)
         LIMIT 1;
        IF FOUND THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('dejó sin mover el saldo de la cuenta %s (vendedor "%s"), que sus comprobantes mueven en %s',
                                                            btrim(f.cuenta), btrim(coalesce(f.vendedor::text, '')), f.esperado));
        END IF;
    END IF;

    -- ---- the recurring invoices of the save's customer: its last movement, one more instalment ----
    SELECT r.CUENTA::text AS cuenta INTO f
      FROM zq_borrador.ma_cuentas_autocptes s LEFT JOIN MA_CUENTAS_AUTOCPTES r ON r.ctid = s.zq_real
     WHERE s.zq_real IS NULL OR s.zq_borrado
        OR NOT (zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]) <@ ARRAY['fechaultmov']
                AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte n WHERE n.zq_real IS NULL AND NOT n.zq_borrado
                               AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = principal AND n.CUENTA = r.CUENTA
                               AND s.FECHAULTMOV IS NOT DISTINCT FROM n.FECHA))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la facturación automática de la cuenta %s sólo la mueve una factura suya', btrim(coalesce(f.cuenta, ''))));
    END IF;
    SELECT r.CUENTA::text AS cuenta INTO f
      FROM zq_borrador.ma_cuentas_autocptesdet s LEFT JOIN MA_CUENTAS_AUTOCPTESDET r ON r.ctid = s.zq_real
     WHERE s.zq_real IS NULL OR s.zq_borrado
        OR NOT (zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]) <@ ARRAY['nroultimacuota']
                AND coalesce(r.CUOTAS, 0) > 0 AND s.NROULTIMACUOTA = r.NROULTIMACUOTA + 1
                AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte n WHERE n.zq_real IS NULL AND NOT n.zq_borrado
                               AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) = principal AND n.CUENTA = r.CUENTA))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('las cuotas de la cuenta %s sólo las mueve una factura suya', btrim(coalesce(f.cuenta, ''))));
    END IF;

    -- ---- a purchase order's reception date, set by the reception that names it, of its supplier ----
    SELECT r.TC::text AS tc, r.IDCOMPROBANTE::text AS id INTO f
      FROM zq_borrador.c_mv_cpte s LEFT JOIN C_MV_CPTE r ON r.ctid = s.zq_real
     WHERE s.zq_real IS NULL OR s.zq_borrado
        OR NOT (zq_columnas_cambiadas(to_jsonb(r), to_jsonb(s) - ARRAY['zq_real', 'zq_borrado', 'zq_orden'], ARRAY[]::text[]) <@ ARRAY['fecharecepcion']
                AND r.FECHARECEPCION IS NULL
                AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_stock k
                             WHERE k.zq_real IS NULL AND NOT k.zq_borrado AND upper(btrim(k.TC::text)) IN ('RMC', 'FCC')
                               AND zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text) = ANY (docs)
                               AND zq_clave_marca(k.TC_ORIGEN::text, k.IDCOMPROBANTE_ORIGEN::text) = zq_clave_marca(r.TC::text, r.IDCOMPROBANTE::text)
                               -- (the order of the receiving document's own supplier: another
                               -- supplier's order under the same number is not this one)
                               AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte n
                                            WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND n.TC = k.TC AND n.IDCOMPROBANTE = k.IDCOMPROBANTE
                                              AND btrim(coalesce(n.CUENTA::text, '')) <> '' AND n.CUENTA = r.CUENTA)))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la orden de compra %s %s sólo la marca recibida su recepción', btrim(coalesce(f.tc, '')),
                                                        coalesce(f.id, '')));
    END IF;
    -- ---- a document the desk always posts, with its entry ----
    -- A new document of a type the desk always posts (an invoice, a ticket, a credit or debit
    -- note) carries its entry in the same save, under its type or the code it is posted with: a
    -- row of its own account for its own total (one of total zero posts no row), converted at
    -- the header's own rate when the document is in another currency; a receipt, a row of its
    -- own account.
    SELECT n.TC::text AS tc, n.IDCOMPROBANTE::text AS id, n.CUENTA::text AS cuenta, n.IMPORTE AS importe INTO f
      FROM zq_borrador.v_mv_cpte n
     WHERE n.zq_real IS NULL AND NOT n.zq_borrado
       AND ((upper(btrim(n.TC::text)) IN ('FC', 'TK', 'TKFC', 'NC', 'ND') AND coalesce(n.IMPORTE, 0) <> 0)
            OR upper(btrim(n.TC::text)) IN ('CBCT', 'CBFP'))
       AND NOT EXISTS (
           SELECT 1 FROM zq_borrador.mv_asientos a
            CROSS JOIN LATERAL (SELECT CASE WHEN btrim(coalesce(a.MONEDA::text, '')) IN ('', '1') THEN 1 ELSE a.COTIZACION END AS tasa) m
            WHERE a.zq_real IS NULL AND NOT a.zq_borrado
              AND zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text))
                  IN (zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text), zq_clave_marca(zq_tipo_equivalente(n.TC::text), n.IDCOMPROBANTE::text))
              AND zq_mismo_codigo(a.CUENTA::text, n.CUENTA::text)
              AND (upper(btrim(n.TC::text)) IN ('CBCT', 'CBFP')
                   OR ((m.tasa = 1 OR (zq_mismo_codigo(a.MONEDA::text, n.MONEDA::text) AND a.COTIZACION = n.COTIZACION AND m.tasa > 0))
                       AND abs(coalesce(a.IMPORTE, 0) - n.IMPORTE * m.tasa) <= 0.01 * m.tasa)))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no lleva su asiento: una fila de su cuenta %s%s', btrim(f.tc), btrim(f.id),
                                                        btrim(coalesce(f.cuenta, '')),
                                                        CASE WHEN upper(btrim(f.tc)) IN ('CBCT', 'CBFP') THEN ''
                                                             ELSE ' por su total de ' || to_char(f.importe, 'FM999999999999990.00') END));
    END IF;
    -- A document table added later that the checks above do not name: none of its rows.
    FOR t IN SELECT x.tabla FROM zq_tablas_propuesta() x
              WHERE x.tabla NOT IN ('v_mv_cpte', 'v_mv_cpteinsumos', 'v_mv_cptetareas', 'v_mv_cpte_observ', 'v_mv_stock', 'mv_asientos',
                                    'mv_asientosccosto', 'mv_aplicacion', 'v_mv_bonos', 'v_mv_bonos_detalle', 'v_mv_mutuales',
                                    'ma_cuentas_saldos', 'mv_viajes', 'v_ta_cpte', 'ta_comprobantes', 'mv_cpte_numeros',
                                    'mv_asientos_numeros', 'v_mv_ctrol_cpte', 'c_mv_cpte', 'ma_cuentas_autocptes',
                                    'ma_cuentas_autocptesdet', 'v_mv_reservas')
                AND to_regclass('zq_borrador.' || quote_ident(x.tabla)) IS NOT NULL LOOP
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM zq_borrador.%I)', t) INTO f;
        IF f.exists THEN PERFORM zq_rechaza_grabacion(p_tc, p_id, format('escribió %s, que ninguna grabación escribe', upper(t))); END IF;
    END LOOP;
    RETURN movidas;
END $$;

-- The numbering rows moved past the numbers the save took, where its statements did not move them.
CREATE OR REPLACE FUNCTION zq_mueve_numeracion(p_movidas jsonb) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    m record;
    columna text;
BEGIN
    FOR m IN SELECT x->>'tabla' AS tabla, x->>'codigo' AS codigo, x->>'sistema' AS sistema, (x->>'talonario')::integer AS talonario,
                    x->>'letra' AS letra, (x->>'valor')::bigint AS valor
               FROM jsonb_array_elements(p_movidas) x LOOP
        columna := lower(m.letra) || '_ultimo_nro';
        IF m.tabla = 'v_ta_cpte' THEN
            EXECUTE format('UPDATE V_TA_CPTE SET %1$I = $1 WHERE CODIGO = $2::bpchar AND TALONARIO = $3 AND (%1$I IS NULL OR %1$I < $1)', columna)
                USING m.valor, m.codigo, m.talonario;
        ELSE
            EXECUTE format('UPDATE TA_COMPROBANTES SET %1$I = $1 WHERE CODIGO = $2::bpchar AND SISTEMA = $3::bpchar AND TALONARIO = $4 '
                           'AND (%1$I IS NULL OR %1$I < $1)', columna)
                USING m.valor, m.codigo, m.sistema, m.talonario;
        END IF;
    END LOOP;
END $$;

-- An earlier stand-in for the annulment's checks (07-anulacion.sql holds them).
DROP FUNCTION IF EXISTS zq_juzga_anulacion(text, text);

-- The save of p_tc p_idcomprobante by a held login: its proposal checked whole and stored.
CREATE OR REPLACE FUNCTION zq_graba_comprobante(p_tc text, p_idcomprobante text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_tc text := upper(btrim(coalesce(p_tc, '')));
    v_id text := upper(btrim(coalesce(p_idcomprobante, '')));
    movidas jsonb;
    modificacion boolean;
BEGIN
    IF NOT zq_hay_grupos() OR NOT zq_sujeto_a_derechos() THEN RETURN 1; END IF;
    movidas := zq_juzga_grabacion(v_tc, v_id);
    -- The fiscal printer's undo without approval is of a new document's save: a modification
    -- (the stored header removed and written again) leaves the session no last save.
    modificacion := EXISTS (SELECT 1 FROM zq_borrador.v_mv_cpte s WHERE s.zq_borrado AND s.zq_real IS NOT NULL);
    PERFORM zq_aplica_propuesta();
    PERFORM zq_mueve_numeracion(movidas);
    IF modificacion THEN
        PERFORM zq_olvida_ultima_grabacion();
    ELSE
        PERFORM zq_anota_ultima_grabacion(v_tc, v_id);
    END IF;
    RETURN 1;
END $$;

CREATE OR REPLACE FUNCTION zq_protege_grabacion() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    f text;
BEGIN
    FOREACH f IN ARRAY ARRAY['zq_olvida_ultima_grabacion()', 'zq_anota_ultima_grabacion(text, text)', 'zq_juzga_grabacion(text, text)',
                             'zq_ultima_grabacion_propia(text, text)', 'zq_aplica_propuesta()',
                             'zq_propuesto(text)', 'zq_hay_propuesta()', 'zq_numero_ocupado(text, text, text, bigint)',
                             'zq_numeros_de_la_grabacion(text, text, jsonb)', 'zq_mueve_numeracion(jsonb)', 'zq_cuenta_de_tercero(text)',
                             'zq_saldo_esperado(bpchar, bpchar)',
                             'zq_lineas_del_stock(text, text, text, text, boolean, text)'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
END $$;
