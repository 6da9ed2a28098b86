-- The planning board asks, for runs of operation numbers, whether a time
-- record runs on them (KOSTZEIT by KOSTRESNUMMER), and reads the highest
-- time record number on every load and refresh (a descending index gives
-- MAX(ZEITNR) at once instead of a scan of all time records).
CREATE INDEX IDX_KOSTZEIT_KOSTRESNUMMER ON KOSTZEIT (KOSTRESNUMMER);
CREATE DESCENDING INDEX IDX_ZEIT_ZEITNR_ABSTEIGEND ON ZEIT (ZEITNR);
