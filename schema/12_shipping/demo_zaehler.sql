-- The demo firm's number range of delivery notes: new ones continue after the demo's
-- own numbers (the counter is moved up to the highest number in use).
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE N BIGINT;
BEGIN
  N = (SELECT MAX(LIEFSCHNR) FROM LIEFKOPF);
  IF (N > GEN_ID(GEN_LIEFKOPF, 0)) THEN
    N = GEN_ID(GEN_LIEFKOPF, N - GEN_ID(GEN_LIEFKOPF, 0));
END^
SET TERM ; ^
