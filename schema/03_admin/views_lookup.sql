-- The counters as the lookup cache reads them: one row per created key;
-- WERT is the start value plus the committed changes of the key.
CREATE VIEW UPDATE_STATUS (NUMMER, OBJEKT, WERT, DATUM) AS
SELECT o.NUMMER, o.OBJEKT,
       CAST(o.WERT + (SELECT COUNT(*) FROM UPDATE_STATUS_AENDERUNG a
                      WHERE a.OBJEKT = o.OBJEKT) AS INTEGER),
       o.DATUM
FROM UPDATE_STATUS_OBJEKT o;
