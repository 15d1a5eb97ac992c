-- Documents still waiting to be carried into another one, as the document picker lists them.
-- Quotes: neither finished nor annulled.
CREATE VIEW V_PR_PENDIENTES AS
    SELECT * FROM V_MV_CPTE WHERE TC = 'PR' AND FINALIZADA = 0 AND ANULADA = 0;
-- Sales delivery notes not yet invoiced in full.
CREATE VIEW V_REMITOSPENDIENTES AS
    SELECT * FROM V_MV_CPTE WHERE TC = 'RM' AND FINALIZADA = 0 AND ANULADA = 0 AND COMPLEMENTARIO = 0;
-- Purchase delivery notes not yet invoiced in full.
CREATE VIEW C_REMITOSPENDIENTES AS
    SELECT * FROM C_MV_CPTE WHERE TC = 'RMC' AND FINALIZADO = 0 AND ANULADA = 0;
-- Work orders not annulled; the load toolbar narrows them further by their own flags.
CREATE VIEW V_OT_PENDIENTES AS
    SELECT * FROM V_MV_CPTE WHERE TC = 'OT' AND ANULADA = 0;
