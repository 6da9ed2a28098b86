-- A floating-point number as the lists cast their computed columns
-- ("cast('0.0' as DPZAHL)").
CREATE DOMAIN DPZAHL AS DOUBLE PRECISION;
