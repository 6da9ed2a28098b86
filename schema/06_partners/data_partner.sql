-- The collective cost centre every cost centre belongs to until it is
-- assigned to another one.
INSERT INTO SAMMELKOSTENST (NUMMER, SAMMELKOSTENST_NUMMER, SAMMELKOSTENST_BEZEICHNUNG)
VALUES (0, 0, 'Nicht zugeordnet');
