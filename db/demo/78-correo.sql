-- An invoice mail template the clerk confirms before sending. No sender host is configured:
-- the demo sends nothing until a deployment sets its mail account.
INSERT INTO V_MA_EMAIL (EVENTO, CODIGOACTIVADOR, DE, PARA, ASUNTO, MENSAJE, SINCONFIRMACION, BAJA)
VALUES ('FACTURA', 'FC', 'ventas@demo.com', '', 'Su factura ', 'Adjuntamos su factura. Muchas gracias.', 0, 0);
