-- The demo firm's number range of invoices: new ones continue after the demo's
-- own numbers (the counter is moved up to the highest number in use).
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE N BIGINT;
BEGIN
  N = (SELECT MAX(RECHNR) FROM RECHKOPF);
  IF (N > GEN_ID(GEN_RECHKOPF, 0)) THEN
    N = GEN_ID(GEN_RECHKOPF, N - GEN_ID(GEN_RECHKOPF, 0));
END^
SET TERM ; ^
