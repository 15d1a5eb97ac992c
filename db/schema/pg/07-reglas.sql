-- The sale's own rules a held login's save is judged by, as the desk checks them before it saves:
-- the account of each document (one the desk's account box offers for its type, not blocked, not
-- closed, not reserved to another group of users) and its credit limit. What the desk sends to a
-- supervisor is taken only with the supervisor's approval of exactly that document, asked by the
-- session's user and taken by this transaction (ZQ_EXCEPCIONES_APROBADAS, written by the trigger
-- on MA_CLAVEPIN alone). The settings read here are an administrator's: no clerk writes them. Called by the save's judge (07-grabacion.sql).
-- Run again, every piece is put back as written here.

-- A supervisor's approval of a sale's exception taken by a transaction (MA_CLAVEPIN's CONSUMIDA
-- set by its requester, as the row policy lets it): the transaction, the document, the exception
-- and its article, who asked and who approved, and what the approver saw of the document. Written
-- by the trigger below alone; no group has any right on it.
CREATE TABLE IF NOT EXISTS ZQ_EXCEPCIONES_APROBADAS (
    XACT xid8 NOT NULL,
    TC text NOT NULL,
    IDCOMPROBANTE text NOT NULL,
    MOTIVO text NOT NULL,
    IDARTICULO text,
    SOLICITANTE text,
    APROBADOR text,
    CUENTA text,
    IMPORTE numeric
);
CREATE INDEX IF NOT EXISTS IX_ZQ_EXCEPCIONES_APROBADAS ON ZQ_EXCEPCIONES_APROBADAS (XACT);

CREATE OR REPLACE FUNCTION zq_anota_excepcion_aprobada() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    -- What finished transactions took is of no use to anyone.
    DELETE FROM ZQ_EXCEPCIONES_APROBADAS WHERE XACT <> pg_current_xact_id() AND coalesce(pg_xact_status(XACT), 'aborted') <> 'in progress';
    INSERT INTO ZQ_EXCEPCIONES_APROBADAS (XACT, TC, IDCOMPROBANTE, MOTIVO, IDARTICULO, SOLICITANTE, APROBADOR, CUENTA, IMPORTE)
    VALUES (pg_current_xact_id(), upper(btrim(coalesce(NEW.TC::text, ''))), upper(btrim(coalesce(NEW.IDCOMPROBANTE::text, ''))),
            btrim(NEW.MOTIVO::text), upper(btrim(coalesce(NEW.IDARTICULO::text, ''))), btrim(coalesce(NEW.SOLICITANTE::text, '')),
            btrim(coalesce(NEW.USUARIO::text, '')), btrim(coalesce(NEW.CUENTA::text, '')), NEW.IMPORTE);
    RETURN NULL;
END $$;

-- Whether this transaction took a supervisor's approval of exception p_motivo for document p_tc
-- p_id, asked by the session's own user, as its approver saw it: of account p_cuenta and for a
-- total of p_importe at least.
CREATE OR REPLACE FUNCTION zq_excepcion_aprobada(p_tc text, p_id text, p_motivo text, p_cuenta text, p_importe numeric)
    RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM ZQ_EXCEPCIONES_APROBADAS z
                    WHERE z.XACT = pg_current_xact_id() AND z.TC = upper(btrim(p_tc)) AND z.IDCOMPROBANTE = upper(btrim(p_id))
                      AND z.MOTIVO = p_motivo AND zq_es_usuario_sesion(z.SOLICITANTE)
                      AND zq_rol_en_grupo(current_database() || '.' || upper(z.APROBADOR), 'supervisores')
                      AND upper(z.CUENTA) = upper(btrim(coalesce(p_cuenta, '')))
                      AND z.IMPORTE IS NOT NULL AND coalesce(p_importe, 0) <= z.IMPORTE + 0.005);
END $$;

-- A setting that is on as the desk reads "SI" (letter case and blanks aside).
CREATE OR REPLACE FUNCTION zq_ajuste_si(p_clave text) RETURNS boolean
    LANGUAGE sql STABLE AS $$ SELECT upper(zq_ajuste_datos(p_clave)) = 'SI' $$;

-- Whether the desk's account box offers account p_cuenta for a document of type p_tc (branch
-- p_sucursal of the account), as it finds one: in its view of the type's side (a customer,
-- "TIPOVISTA" "CL"; on an invoice, a debit note or a delivery note also a supplier's, "PR": the
-- invoice on behalf of third parties, the supplier's debit, the return to a supplier; a purchase,
-- a supplier's), a branch of the account, or any account with additional data (MA_CUENTASADIC);
-- or the one the settings put in the box: the final consumer's, the distribution centre's of an
-- order or a transfer note. Null for a type the box is not asked for (a stock movement). No
-- account, or a code no account has, is never one it offers: on a code it does not find the box
-- puts the final consumer's, and only where the settings name none does the desk save that
-- eventual customer on no account (a sale's side alone).
CREATE OR REPLACE FUNCTION zq_cuenta_ofrecida(p_tc text, p_cuenta text, p_sucursal text) RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    tc text := upper(btrim(coalesce(p_tc, '')));
    compra boolean := tc = ANY (ARRAY['FCC', 'NCC', 'NDC', 'RMC', 'FPC', 'NCCP', 'LNCC', 'LNDC']);
    vista text;
BEGIN
    IF NOT compra AND NOT tc = ANY (ARRAY['FC', 'NC', 'ND', 'REC', 'RM', 'NP', 'PR', 'FP', 'NCFP', 'TK', 'TKFC', 'CB', 'CBCT', 'CBFP']) THEN
        RETURN NULL;
    END IF;
    IF btrim(coalesce(p_cuenta, '')) = '' THEN RETURN NOT compra AND zq_ajuste_datos('CuentaConsunmidorFinal') = ''; END IF;
    -- A code with blanks before it is no account's, whatever it is trimmed: the other checks and
    -- every balance find an account by its code as written.
    IF p_cuenta <> ltrim(p_cuenta) THEN RETURN false; END IF;
    SELECT upper(btrim(coalesce(m.TIPOVISTA::text, ''))) INTO vista FROM MA_CUENTAS m WHERE m.CODIGO = btrim(p_cuenta)::bpchar;
    IF NOT FOUND THEN RETURN false; END IF;
    RETURN CASE WHEN compra THEN vista = 'PR' ELSE vista = 'CL' OR (vista = 'PR' AND tc IN ('FC', 'ND', 'RM')) END
        OR EXISTS (SELECT 1 FROM MA_CUENTASADIC d WHERE d.CODIGO = btrim(p_cuenta)::bpchar)
        OR (btrim(coalesce(p_sucursal, '')) COLLATE "C" ~ '^[0-9]{1,9}$' AND btrim(p_sucursal)::integer >= 1
            AND EXISTS (SELECT 1 FROM MA_CUENTASSUC b WHERE b.CODIGO = btrim(p_cuenta)::bpchar AND b.SUCURSAL = btrim(p_sucursal)::integer))
        OR (NOT compra AND zq_mismo_codigo(p_cuenta, zq_ajuste_datos('CuentaConsunmidorFinal')))
        OR (tc IN ('NP', 'RM') AND zq_mismo_codigo(p_cuenta, zq_ajuste_datos('CuentaCtroDist')));
END $$;

-- The account of each document of the save: one the desk's account box takes for its type
-- (zq_cuenta_ofrecida; a modification written again on its stored account keeps it, if that is
-- none or a code of none); not blocked
-- ("BLOQUEO"), nor closed ("DADA_DE_BAJA": a new document, or a modification that moves a stored
-- one to another account; one kept on its stored account keeps it), nor, where
-- "SS_BloqueoActivo" is "SI", reserved to groups of users none of which is the session's user's
-- (TA_USUARIOS.GRUPO; a user of no group, and an account reserved to none, are free).
CREATE OR REPLACE FUNCTION zq_juzga_cuentas_de_la_grabacion(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    f record;
    grupo text := '';
    conservan text[];  -- modifications written again on their stored account
BEGIN
    SELECT array_agg(zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text)) INTO conservan
      FROM zq_borrador.v_mv_cpte s
      JOIN zq_borrador.v_mv_cpte b ON b.zq_borrado AND b.zq_real IS NOT NULL
      JOIN V_MV_CPTE r ON r.ctid = b.zq_real AND r.TC = s.TC AND r.IDCOMPROBANTE = s.IDCOMPROBANTE
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados)
       AND upper(btrim(coalesce(s.CUENTA::text, ''))) = upper(btrim(coalesce(r.CUENTA::text, '')));
    conservan := coalesce(conservan, ARRAY[]::text[]);
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, btrim(coalesce(s.CUENTA::text, '')) AS cuenta,
           upper(btrim(s.TC::text)) = ANY (ARRAY['FCC', 'NCC', 'NDC', 'RMC', 'FPC', 'NCCP', 'LNCC', 'LNDC']) AS compra,
           EXISTS (SELECT 1 FROM MA_CUENTAS m WHERE m.CODIGO = btrim(s.CUENTA::text)::bpchar) AS existe
      INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado
       AND NOT coalesce(zq_cuenta_ofrecida(s.TC::text, s.CUENTA::text, s.SUCURSALCUENTA::text), true)
       -- (a modification written again on its stored account, none or a code of none, keeps it)
       AND NOT (zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (conservan)
                AND NOT EXISTS (SELECT 1 FROM MA_CUENTAS m WHERE m.CODIGO = btrim(s.CUENTA::text)::bpchar))
     LIMIT 1;
    IF FOUND THEN
        IF f.cuenta = '' THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no lleva cuenta', btrim(f.tc), btrim(f.id)));
        ELSIF NOT f.existe THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la cuenta "%s" de %s %s no existe', f.cuenta, btrim(f.tc), btrim(f.id)));
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no se graba en la cuenta %s: no es un %s ni tiene datos adicionales', btrim(f.tc),
                                                        btrim(f.id), f.cuenta, CASE WHEN f.compra THEN 'proveedor' ELSE 'cliente' END));
    END IF;
    IF zq_ajuste_si('SS_BloqueoActivo') THEN
        SELECT btrim(coalesce(u.GRUPO::text, '')) INTO grupo FROM TA_USUARIOS u
         WHERE upper(btrim(u.NOMBRE::text)) = upper(btrim(zq_usuario_sesion())) LIMIT 1;
        grupo := coalesce(grupo, '');
    END IF;
    SELECT btrim(s.CUENTA::text) AS cuenta, coalesce(m.BLOQUEO, 0) <> 0 AS bloqueada,
           coalesce(m.DADA_DE_BAJA, 0) <> 0 AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (conservan) AS baja
      INTO f
      FROM zq_borrador.v_mv_cpte s JOIN MA_CUENTAS m ON m.CODIGO = s.CUENTA
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND btrim(coalesce(s.CUENTA::text, '')) <> ''
       AND (coalesce(m.BLOQUEO, 0) <> 0
            OR (coalesce(m.DADA_DE_BAJA, 0) <> 0 AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (conservan))
            OR (grupo <> ''
                AND EXISTS (SELECT 1 FROM MA_CUENTAS_USUARIOS r WHERE r.CUENTA = s.CUENTA)
                AND NOT EXISTS (SELECT 1 FROM MA_CUENTAS_USUARIOS r WHERE r.CUENTA = s.CUENTA AND upper(btrim(r.GRUPOUSER::text)) = upper(grupo))))
     ORDER BY 2 DESC, 3 DESC
     LIMIT 1;
    IF FOUND THEN
        IF f.bloqueada THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la cuenta %s se encuentra BLOQUEADA', f.cuenta));
        ELSIF f.baja THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la cuenta %s se encuentra cancelada o bloqueada', f.cuenta));
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la cuenta %s está reservada', f.cuenta));
    END IF;
END $$;

-- The sale condition and the currency of each new sale header, and of a modification that
-- changes its stored one, as the desk's boxes offer them: a condition of the table enabled for
-- sales ("V" in HABILITADOPARA; on a supplier's account, "C" too: the box of a supplier's side
-- offers those), any of the table on a loan's delivery note (its lines in loan); a currency
-- other than the local one (blank or 1) only where "UsaMultilesMonedas" is "SI". A blank
-- condition is the desk's cash one.
CREATE OR REPLACE FUNCTION zq_juzga_condicion_y_moneda_de_la_grabacion(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    f record;
BEGIN
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, btrim(s.IDCOND_CPRA_VTA::text) AS condicion, s.IDCOND_CPRA_VTA AS codigo INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND coalesce(s.IDCOMPLEMENTO, 0) = 0
       AND upper(btrim(s.TC::text)) IN ('FC', 'FP', 'RM', 'TK', 'TKFC', 'NC', 'ND', 'NCFP', 'NP', 'PR')
       AND btrim(coalesce(s.IDCOND_CPRA_VTA::text, '')) <> ''
       AND (NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados)
            OR NOT EXISTS (SELECT 1 FROM V_MV_CPTE r WHERE r.TC = s.TC AND r.IDCOMPROBANTE = s.IDCOMPROBANTE
                              AND coalesce(r.IDCOMPLEMENTO, 0) = 0 AND r.IDCOND_CPRA_VTA IS NOT DISTINCT FROM s.IDCOND_CPRA_VTA))
       AND NOT EXISTS (SELECT 1 FROM V_TA_CPRA_VTA t
                        WHERE t.IDCOND_CPRA_VTA = s.IDCOND_CPRA_VTA
                          AND (strpos(upper(coalesce(t.HABILITADOPARA::text, '')) COLLATE "C", 'V') > 0
                               OR (strpos(upper(coalesce(t.HABILITADOPARA::text, '')) COLLATE "C", 'C') > 0
                                   AND EXISTS (SELECT 1 FROM MA_CUENTAS m WHERE m.CODIGO = s.CUENTA
                                                  AND upper(btrim(coalesce(m.TIPOVISTA::text, ''))) = 'PR'))
                               OR (upper(btrim(s.TC::text)) = 'RM'
                                   AND EXISTS (SELECT 1 FROM zq_borrador.v_mv_stock k
                                                WHERE k.zq_real IS NULL AND NOT k.zq_borrado AND coalesce(k.ENCOMODATO, 0) <> 0
                                                  AND zq_clave_marca(k.TC::text, k.IDCOMPROBANTE::text)
                                                      = zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text)))))
     LIMIT 1;
    IF FOUND THEN
        IF NOT EXISTS (SELECT 1 FROM V_TA_CPRA_VTA t WHERE t.IDCOND_CPRA_VTA = f.codigo) THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la condición de venta "%s" de %s %s no existe', f.condicion, btrim(f.tc), btrim(f.id)));
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la condición "%s" de %s %s no está habilitada para ventas', f.condicion,
                                                        btrim(f.tc), btrim(f.id)));
    END IF;
    IF zq_ajuste_si('UsaMultilesMonedas') THEN RETURN; END IF;
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, btrim(s.MONEDA::text) AS moneda INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado
       AND btrim(coalesce(s.MONEDA::text, '')) NOT IN ('', '1')
       AND (NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados)
            OR NOT EXISTS (SELECT 1 FROM V_MV_CPTE r WHERE r.TC = s.TC AND r.IDCOMPROBANTE = s.IDCOMPROBANTE
                              AND btrim(coalesce(r.MONEDA::text, '')) = btrim(s.MONEDA::text)))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s va en la moneda "%s": la empresa no usa otras monedas que la local',
                                                        btrim(f.tc), btrim(f.id), f.moneda));
    END IF;
END $$;

-- The rate the desk takes for a document in currency p_moneda dated p_fecha: the company's
-- quotation of that moment, else the latest before it (TA_COTIZACION, column MONEDA1 to MONEDA5);
-- 1 for the local currency, another code, no quotation, or a rate that is not above 0.
CREATE OR REPLACE FUNCTION zq_cotizacion_del_escritorio(p_moneda text, p_fecha timestamp) RETURNS numeric
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    m text := btrim(coalesce(p_moneda, ''));
    tasa numeric;
BEGIN
    IF m NOT IN ('1', '2', '3', '4', '5') OR p_fecha IS NULL OR to_regclass('public.ta_cotizacion') IS NULL THEN RETURN 1; END IF;
    EXECUTE format('SELECT c.MONEDA%s FROM TA_COTIZACION c WHERE c.FECHA_HORA <= $1 ORDER BY c.FECHA_HORA DESC LIMIT 1', m)
        INTO tasa USING p_fecha;
    RETURN CASE WHEN m = '1' OR coalesce(tasa, 0) <= 0 THEN 1 ELSE tasa END;
END $$;

-- The local money of a header's total: at its own rate, where its currency is another.
CREATE OR REPLACE FUNCTION zq_importe_local(p_importe numeric, p_moneda text, p_cotizacion numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_importe, 0) * CASE WHEN btrim(coalesce(p_moneda, '')) IN ('', '1') OR coalesce(p_cotizacion, 0) <= 0 THEN 1
                                         ELSE p_cotizacion END
$$;

-- The rate of each new sale document in another currency is the one the desk takes for its
-- date (zq_cotizacion_del_escritorio): the total of a document is weighed in local money at it.
-- A sale document's currency is the local one (blank or 1) or one of TA_MONEDAS: a code no
-- currency has would be local to one check and foreign to another.
CREATE OR REPLACE FUNCTION zq_juzga_cotizacion_de_la_grabacion(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    f record;
BEGIN
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, btrim(s.MONEDA::text) AS moneda INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado
       AND upper(btrim(s.TC::text)) IN ('FC', 'FP', 'RM', 'TK', 'TKFC', 'NC', 'ND', 'NCFP', 'NP')
       AND btrim(coalesce(s.MONEDA::text, '')) NOT IN ('', '1')
       AND NOT EXISTS (SELECT 1 FROM TA_MONEDAS m WHERE btrim(m.CODIGO::text) = btrim(s.MONEDA::text))
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la moneda "%s" de %s %s no existe', f.moneda, btrim(f.tc), btrim(f.id)));
    END IF;
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, s.COTIZACION AS cotizacion, e.tasa INTO f
      FROM zq_borrador.v_mv_cpte s
     CROSS JOIN LATERAL (SELECT zq_cotizacion_del_escritorio(s.MONEDA::text, s.FECHA) AS tasa) e
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND coalesce(s.IDCOMPLEMENTO, 0) = 0
       AND upper(btrim(s.TC::text)) IN ('FC', 'FP', 'RM', 'TK', 'TKFC', 'NC', 'ND', 'NCFP')
       AND btrim(coalesce(s.MONEDA::text, '')) NOT IN ('', '1')
       AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados)
       AND (s.COTIZACION IS NULL OR abs(s.COTIZACION - e.tasa) > 0.00005)
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s lleva la cotización %s, y la de su fecha es %s', btrim(f.tc), btrim(f.id),
                                                        coalesce(f.cotizacion::text, 'ninguna'), f.tasa));
    END IF;
END $$;

-- A setting's date as the desk reads one (day first, or the ISO form); null for anything else.
CREATE OR REPLACE FUNCTION zq_fecha_de_ajuste(p_valor text) RETURNS date
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v text := btrim(coalesce(p_valor, ''));
    p text[];
BEGIN
    p := regexp_match(v, '^(\d{1,2})/(\d{1,2})/(\d{4})( .*)?$');
    IF p IS NOT NULL THEN RETURN make_date(p[3]::int, p[2]::int, p[1]::int); END IF;
    p := regexp_match(v, '^(\d{4})-(\d{1,2})-(\d{1,2})([ T].*)?$');
    IF p IS NOT NULL THEN RETURN make_date(p[1]::int, p[2]::int, p[3]::int); END IF;
    RETURN NULL;
EXCEPTION WHEN OTHERS THEN
    RETURN NULL;
END $$;

-- A sale document's date is one the desk's date box takes: a date written is within the
-- operative dates of the settings ("FECHAOPERDESDE", "FECHAOPERHASTA", both inclusive; one that
-- is no date sets no limit here, where the desk's box warns), on a modification too; none
-- written is the day's, as the box writes it. A new invoice, note or ticket is not dated before
-- the latest date its type posted at the point of sale of its key, unless
-- "NOVALIDARFECHAFACTURA" is "SI" (the desk's modification modes skip that), and its entry's
-- rows carry its date, as the save posts them (none later than the day's where it had none): a
-- later date there would hold every desk's next invoice back.
CREATE OR REPLACE FUNCTION zq_juzga_fecha_de_la_grabacion(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    desde date := zq_fecha_de_ajuste(zq_ajuste_datos('FECHAOPERDESDE'));
    hasta date := zq_fecha_de_ajuste(zq_ajuste_datos('FECHAOPERHASTA'));
    anterior boolean := NOT zq_ajuste_si('NOVALIDARFECHAFACTURA');
    f record;
BEGIN
    FOR f IN SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, s.FECHA::date AS fecha
               FROM zq_borrador.v_mv_cpte s
              WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND s.FECHA IS NOT NULL
                AND upper(btrim(s.TC::text)) IN ('FC', 'FP', 'RM', 'TK', 'TKFC', 'NC', 'ND', 'NCFP', 'NP', 'PR')
                AND (s.FECHA::date < desde OR s.FECHA::date > hasta)
              LIMIT 1
    LOOP
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la fecha %s de %s %s no está dentro del rango posible (%s a %s)',
                                                        to_char(f.fecha, 'DD/MM/YYYY'), btrim(f.tc), btrim(f.id),
                                                        coalesce(to_char(desde, 'DD/MM/YYYY'), '-'), coalesce(to_char(hasta, 'DD/MM/YYYY'), '-')));
    END LOOP;
    FOR f IN SELECT upper(btrim(s.TC::text)) AS tc, btrim(s.IDCOMPROBANTE::text) AS id, coalesce(s.FECHA::date, zq_ahora()::date) AS fecha,
                    s.FECHA IS NULL AS del_dia,
                    left(btrim(s.IDCOMPROBANTE::text), 4) AS punto, zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) AS clave
               FROM zq_borrador.v_mv_cpte s
              WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND coalesce(s.IDCOMPLEMENTO, 0) = 0
                AND upper(btrim(s.TC::text)) IN ('FC', 'FP', 'RM', 'TK', 'TKFC', 'NC', 'ND', 'NCFP', 'NP', 'PR')
                AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados)
    LOOP
        IF anterior AND f.tc IN ('FC', 'NC', 'ND', 'TK', 'TKFC') THEN
            PERFORM 1 FROM MV_ASIENTOS a
              WHERE a.FECHA >= f.fecha + 1 AND a.TC = f.tc AND a.SUCURSAL = f.punto AND a.IMPORTE > 0
              LIMIT 1;
            IF FOUND THEN
                PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la fecha de %s %s no puede ser menor a la ingresada en el comprobante anterior',
                                                                f.tc, f.id));
            END IF;
        END IF;
        PERFORM 1 FROM zq_borrador.mv_asientos a
          WHERE a.zq_real IS NULL AND NOT a.zq_borrado AND a.FECHA IS NOT NULL
            AND (a.FECHA::date > f.fecha OR (a.FECHA::date < f.fecha AND NOT f.del_dia))
            AND zq_clave_marca(a.TC::text, zq_numero_de(a.SUCURSAL::text, a.NUMERO::text, a.LETRA::text)) = f.clave
          LIMIT 1;
        IF FOUND THEN
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el asiento de %s %s no lleva su fecha, %s', f.tc, f.id, to_char(f.fecha, 'DD/MM/YYYY')));
        END IF;
    END LOOP;
    UPDATE zq_borrador.v_mv_cpte s SET FECHA = zq_ahora()::date
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND s.FECHA IS NULL;
END $$;

-- What the save's documents move on the balance of p_cuenta (and seller p_vendedor, blank: the
-- account's), in local money: zq_saldo_esperado with each total at its rate.
CREATE OR REPLACE FUNCTION zq_credito_que_mueve(p_cuenta bpchar, p_vendedor bpchar) RETURNS numeric
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    RETURN zq_saldo_esperado(p_cuenta, p_vendedor)
         + coalesce((SELECT sum(zq_signo_libro(n.TC::text) * (zq_importe_local(n.IMPORTE, n.MONEDA::text, n.COTIZACION) - coalesce(n.IMPORTE, 0)))
                       FROM zq_borrador.v_mv_cpte n
                      WHERE n.zq_real IS NULL AND NOT n.zq_borrado AND zq_tipo_mueve_saldo(n.TC::text)
                        AND n.CUENTA = p_cuenta AND (btrim(coalesce(p_vendedor::text, '')) = '' OR n.IDVENDEDOR = p_vendedor)), 0);
END $$;

-- One row per customer account whose credit a save weighs: the save takes it before it reads the
-- balance, so that of two saves of one customer the second weighs the first's documents (or, in
-- a transaction that cannot see them, fails on the row). No group has any right on it.
CREATE TABLE IF NOT EXISTS ZQ_CREDITO_TURNOS (
    CUENTA text PRIMARY KEY,
    XACT xid8
);

-- Which of a save's documents the credit check weighs, as the desk's own check runs: a new
-- invoice, proforma or delivery note (the desk's modification modes of those do not weigh it
-- again); an order or a quote, new or modified, where a supervisor approves the excess: the
-- desk's customer check marks the exception for the save's approvals on those too.
CREATE OR REPLACE FUNCTION zq_credito_se_pesa(p_tc text, p_modificado boolean, p_pide boolean) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN upper(btrim(coalesce(p_tc, ''))) IN ('FC', 'FP', 'RM') THEN NOT p_modificado
                WHEN upper(btrim(coalesce(p_tc, ''))) IN ('NP', 'PR') THEN p_pide
                ELSE false END
$$;

-- The credit limit of each document zq_credito_se_pesa names: the account's balance
-- (VE_SALDOSCTA: the lists of unpaid documents and pending credits, and every stored document
-- they do not hold) plus what the save moves on it
-- above the customer's limit, or the seller's balance plus what it moves above the limit the
-- customer gives the document's seller, all in local money. Exceeded, where
-- "PideClave_LimiteCredito" asks for a supervisor (any value but blank or "NO") only a
-- supervisor's approval of exception "02" of the document takes it; otherwise a cash or
-- next-day sale condition (a blank one, or one with no days, counts as cash, as the desk reads
-- it), or "LimiteCreditoSoloAviso" "SI", lets it through with its record
-- (zq_anota_credito_excedido, written here in the session's name), and nothing else does. A sale
-- condition named must be one of the table's.
CREATE OR REPLACE FUNCTION zq_juzga_credito_de_la_grabacion(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    f record;
    -- (the desk's reading: any value but blank or "NO" asks a supervisor)
    supervisa boolean := upper(zq_ajuste_datos('PideClave_LimiteCredito')) NOT IN ('', 'NO');
BEGIN
    SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, btrim(s.IDCOND_CPRA_VTA::text) AS condicion INTO f
      FROM zq_borrador.v_mv_cpte s
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado AND upper(btrim(s.TC::text)) IN ('FC', 'FP', 'RM')
       AND btrim(coalesce(s.IDCOND_CPRA_VTA::text, '')) <> ''
       AND NOT zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados)
       AND NOT EXISTS (SELECT 1 FROM V_TA_CPRA_VTA t WHERE t.IDCOND_CPRA_VTA = s.IDCOND_CPRA_VTA)
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('la condición de venta "%s" de %s %s no existe', f.condicion, btrim(f.tc), btrim(f.id)));
    END IF;
    -- Each weighed account's turn, in one order.
    INSERT INTO ZQ_CREDITO_TURNOS AS z (CUENTA, XACT)
    SELECT DISTINCT upper(btrim(s.CUENTA::text)), pg_current_xact_id()
      FROM zq_borrador.v_mv_cpte s JOIN MA_CUENTASADIC d ON d.CODIGO = s.CUENTA
     WHERE s.zq_real IS NULL AND NOT s.zq_borrado
       AND zq_credito_se_pesa(s.TC::text, zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados), supervisa)
       AND greatest(d.LIMITE_CREDITO, d.LIMITE_CREDITO1, d.LIMITE_CREDITO2, d.LIMITE_CREDITO3, d.LIMITE_CREDITO4, d.LIMITE_CREDITO5) > 0
     ORDER BY 1
    ON CONFLICT (CUENTA) DO UPDATE SET XACT = excluded.XACT;
    FOR f IN
        SELECT s.TC::text AS tc, s.IDCOMPROBANTE::text AS id, btrim(s.CUENTA::text) AS cuenta, s.IMPORTE AS importe,
               btrim(coalesce(s.IDVENDEDOR::text, '')) AS vendedor,
               (SELECT t.CANTIDADDIAS FROM V_TA_CPRA_VTA t WHERE t.IDCOND_CPRA_VTA = s.IDCOND_CPRA_VTA LIMIT 1) AS dias,
               -- (what the save moves on the account; a type that moves no balance, its own total too)
               x.limite, x.saldo, zq_credito_que_mueve(s.CUENTA, ''::bpchar) + x.propio AS mueve,
               x.limite_vendedor, x.saldo_vendedor,
               CASE WHEN btrim(coalesce(s.IDVENDEDOR::text, '')) <> '' THEN zq_credito_que_mueve(s.CUENTA, s.IDVENDEDOR::bpchar) + x.propio END
                   AS mueve_vendedor
          FROM zq_borrador.v_mv_cpte s
          JOIN MA_CUENTAS m ON m.CODIGO = s.CUENTA AND upper(btrim(coalesce(m.TIPOVISTA::text, ''))) = 'CL'
          JOIN MA_CUENTASADIC d ON d.CODIGO = s.CUENTA
         CROSS JOIN LATERAL (
               SELECT coalesce(d.LIMITE_CREDITO, 0) AS limite,
                      CASE WHEN zq_tipo_mueve_saldo(s.TC::text) THEN 0 ELSE zq_importe_local(s.IMPORTE, s.MONEDA::text, s.COTIZACION) END AS propio,
                      CASE WHEN zq_mismo_codigo(s.CUENTA::text, zq_ajuste_datos('CuentaConsunmidorFinal')) THEN 0
                           ELSE coalesce((SELECT v.SALDO FROM VE_SALDOSCTA v WHERE v.CUENTA = s.CUENTA LIMIT 1), 0) END AS saldo,
                      coalesce((SELECT l FROM (VALUES (d.IDVENDEDOR1, d.LIMITE_CREDITO1), (d.IDVENDEDOR2, d.LIMITE_CREDITO2),
                                                      (d.IDVENDEDOR3, d.LIMITE_CREDITO3), (d.IDVENDEDOR4, d.LIMITE_CREDITO4),
                                                      (d.IDVENDEDOR5, d.LIMITE_CREDITO5)) k(v, l)
                                 WHERE btrim(coalesce(s.IDVENDEDOR::text, '')) <> ''
                                   AND upper(btrim(coalesce(k.v::text, ''))) = upper(btrim(s.IDVENDEDOR::text))
                                 ORDER BY 1 DESC LIMIT 1), 0) AS limite_vendedor,
                      CASE WHEN zq_mismo_codigo(s.CUENTA::text, zq_ajuste_datos('CuentaConsunmidorFinal')) THEN 0
                           ELSE coalesce((SELECT sum(i.SALDO) FROM VE_CPTES_IMPAGOS i WHERE i.CUENTA = s.CUENTA AND i.IDVENDEDOR = s.IDVENDEDOR), 0)
                                - coalesce((SELECT sum(c.SALDO) FROM VE_CPTES_CREDITOS_PENDIENTES c
                                             WHERE c.CUENTA = s.CUENTA AND c.IDVENDEDOR = s.IDVENDEDOR), 0)
                                + coalesce((SELECT sum(g.SALDO) FROM VE_SALDOS_GRABADOS g WHERE g.CUENTA = s.CUENTA AND g.IDVENDEDOR = s.IDVENDEDOR), 0)
                      END AS saldo_vendedor) x
         WHERE s.zq_real IS NULL AND NOT s.zq_borrado
           AND zq_credito_se_pesa(s.TC::text, zq_clave_marca(s.TC::text, s.IDCOMPROBANTE::text) = ANY (p_modificados), supervisa)
    LOOP
        IF NOT ((f.limite > 0 AND f.saldo + f.mueve > f.limite + 0.005)
                OR (f.limite_vendedor > 0 AND f.saldo_vendedor + coalesce(f.mueve_vendedor, 0) > f.limite_vendedor + 0.005)) THEN
            CONTINUE;
        END IF;
        IF supervisa THEN
            IF zq_excepcion_aprobada(f.tc, f.id, '02', f.cuenta, f.importe) THEN CONTINUE; END IF;
            PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s excede el límite de crédito de la cuenta %s (límite %s, saldo %s%s): '
                                                            'lo autoriza un supervisor', btrim(f.tc), btrim(f.id), f.cuenta,
                                                            CASE WHEN f.limite > 0 AND f.saldo + f.mueve > f.limite + 0.005
                                                                 THEN f.limite ELSE f.limite_vendedor END,
                                                            CASE WHEN f.limite > 0 AND f.saldo + f.mueve > f.limite + 0.005
                                                                 THEN f.saldo ELSE f.saldo_vendedor END,
                                                            CASE WHEN f.limite > 0 AND f.saldo + f.mueve > f.limite + 0.005
                                                                 THEN '' ELSE ', para el vendedor ' || f.vendedor END));
        END IF;
        IF coalesce(f.dias, 0) <= 1 OR zq_ajuste_si('LimiteCreditoSoloAviso') THEN
            PERFORM zq_anota_credito_excedido(btrim(f.tc), btrim(f.id), f.cuenta, f.importe, zq_usuario_sesion());
            CONTINUE;
        END IF;
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('%s %s no se graba con el crédito excedido de la cuenta %s', btrim(f.tc), btrim(f.id),
                                                        f.cuenta));
    END LOOP;
END $$;

-- The counter receipts the save writes (CBCT, CBFP), each with the document of the same save it
-- collects (the one it applies, or the credit note that applies it; none when it collects none),
-- both totals in local money at their own rates.
CREATE OR REPLACE FUNCTION zq_recibos_de_la_grabacion()
    RETURNS TABLE (tc text, id text, importe numeric, cobra_tc text, cobra_id text, cobra_importe numeric)
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT btrim(r.TC::text), btrim(r.IDCOMPROBANTE::text), zq_importe_local(r.IMPORTE, r.MONEDA::text, r.COTIZACION), btrim(d.TC::text),
           btrim(d.IDCOMPROBANTE::text), zq_importe_local(d.IMPORTE, d.MONEDA::text, d.COTIZACION)
      FROM zq_borrador.v_mv_cpte r
      LEFT JOIN LATERAL (
           SELECT n.TC, n.IDCOMPROBANTE, n.IMPORTE, n.MONEDA, n.COTIZACION
             FROM zq_borrador.mv_aplicacion m
            CROSS JOIN LATERAL (
                  SELECT zq_clave_marca(m.TC::text, zq_clave_aplicada(m.SUCURSAL::text, m.NUMERO::text, m.LETRA::text, m.IDCOMPROBANTE::text)) AS a,
                         zq_clave_marca(m.TCO_ORIGEN::text, zq_clave_aplicada(m.SUCURSAL_ORIGEN::text, m.NUMERO_ORIGEN::text, m.LETRA_ORIGEN::text,
                                                                              m.IDCOMPROBANTE_ORIGEN::text)) AS o) k
             JOIN zq_borrador.v_mv_cpte n
               ON n.zq_real IS NULL AND NOT n.zq_borrado AND coalesce(n.IDCOMPLEMENTO, 0) = 0
              AND upper(btrim(n.TC::text)) NOT IN ('CBCT', 'CBFP')
              AND zq_clave_marca(n.TC::text, n.IDCOMPROBANTE::text) IN (k.a, k.o)
            WHERE m.zq_real IS NULL AND NOT m.zq_borrado
              AND zq_clave_marca(r.TC::text, r.IDCOMPROBANTE::text) IN (k.a, k.o)
            ORDER BY n.TC, n.IDCOMPROBANTE
            LIMIT 1) d ON true
     WHERE r.zq_real IS NULL AND NOT r.zq_borrado AND coalesce(r.IDCOMPLEMENTO, 0) = 0 AND upper(btrim(r.TC::text)) IN ('CBCT', 'CBFP');
END $$;

-- A counter receipt of the save carries, as the desk writes it, the total of the document it
-- collects, and never more in local money: its header is what the stored balances
-- (VE_SALDOS_GRABADOS) take off the customer's.
CREATE OR REPLACE FUNCTION zq_juzga_recibos_de_la_grabacion(p_tc text, p_id text) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    f record;
BEGIN
    SELECT * INTO f FROM zq_recibos_de_la_grabacion() r
     WHERE r.cobra_tc IS NOT NULL AND r.importe > r.cobra_importe + 0.005
     ORDER BY r.tc, r.id
     LIMIT 1;
    IF FOUND THEN
        PERFORM zq_rechaza_grabacion(p_tc, p_id, format('el recibo %s %s lleva el total %s, y el comprobante que cobra (%s %s) suma %s',
                                                        f.tc, f.id, f.importe, f.cobra_tc, f.cobra_id, f.cobra_importe));
    END IF;
END $$;

-- The sale's rules of the save's documents, as the desk checks them before it saves.
CREATE OR REPLACE FUNCTION zq_juzga_reglas_de_venta(p_tc text, p_id text, p_modificados text[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM zq_juzga_cuentas_de_la_grabacion(p_tc, p_id, coalesce(p_modificados, ARRAY[]::text[]));
    PERFORM zq_juzga_condicion_y_moneda_de_la_grabacion(p_tc, p_id, coalesce(p_modificados, ARRAY[]::text[]));
    -- (the date first: a header written without one is weighed at the day's rate)
    PERFORM zq_juzga_fecha_de_la_grabacion(p_tc, p_id, coalesce(p_modificados, ARRAY[]::text[]));
    PERFORM zq_juzga_cotizacion_de_la_grabacion(p_tc, p_id, coalesce(p_modificados, ARRAY[]::text[]));
    PERFORM zq_juzga_credito_de_la_grabacion(p_tc, p_id, coalesce(p_modificados, ARRAY[]::text[]));
    PERFORM zq_juzga_recibos_de_la_grabacion(p_tc, p_id);
    PERFORM zq_juzga_descuentos_de_la_grabacion(p_tc, p_id, coalesce(p_modificados, ARRAY[]::text[]));
    PERFORM zq_juzga_importes_de_la_grabacion(p_tc, p_id, coalesce(p_modificados, ARRAY[]::text[]));
END $$;

CREATE OR REPLACE FUNCTION zq_protege_reglas() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    f text;
BEGIN
    DROP TRIGGER IF EXISTS zq_excepcion_autorizada ON MA_CLAVEPIN;
    CREATE TRIGGER zq_excepcion_autorizada AFTER UPDATE OF CONSUMIDA ON MA_CLAVEPIN FOR EACH ROW
        WHEN (NEW.CONSUMIDA = 1 AND coalesce(OLD.CONSUMIDA, 0) = 0 AND NEW.AUTORIZADO = 1 AND btrim(NEW.MOTIVO::text) IN ('02', '03'))
        EXECUTE FUNCTION zq_anota_excepcion_aprobada();
    REVOKE ALL ON ZQ_EXCEPCIONES_APROBADAS FROM PUBLIC;
    REVOKE ALL ON ZQ_CREDITO_TURNOS FROM PUBLIC;
    FOREACH f IN ARRAY ARRAY['zq_anota_excepcion_aprobada()', 'zq_excepcion_aprobada(text, text, text, text, numeric)',
                             'zq_cuenta_ofrecida(text, text, text)', 'zq_juzga_cuentas_de_la_grabacion(text, text, text[])',
                             'zq_juzga_credito_de_la_grabacion(text, text, text[])',
                             'zq_juzga_reglas_de_venta(text, text, text[])', 'zq_juzga_fecha_de_la_grabacion(text, text, text[])', 'zq_cotizacion_del_escritorio(text, timestamp)',
                             'zq_juzga_cotizacion_de_la_grabacion(text, text, text[])', 'zq_credito_que_mueve(bpchar, bpchar)',
                             'zq_credito_se_pesa(text, boolean, boolean)', 'zq_recibos_de_la_grabacion()',
                             'zq_juzga_recibos_de_la_grabacion(text, text)',
                             'zq_juzga_condicion_y_moneda_de_la_grabacion(text, text, text[])'] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
END $$;
