-- The demo firm's number range of purchase orders: new ones continue after the demo's
-- own numbers (the counter is moved up to the highest number in use).
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE N BIGINT;
BEGIN
  N = (SELECT MAX(BESTNR) FROM BESTKOPF);
  IF (N > GEN_ID(GEN_BESTKOPF, 0)) THEN
    N = GEN_ID(GEN_BESTKOPF, N - GEN_ID(GEN_BESTKOPF, 0));
END^
SET TERM ; ^
