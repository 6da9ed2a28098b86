SET TERM ^ ;

-- The net turnover of a customer in a period: the sum of NETTOSUMME of its
-- printed invoices and correction invoices (the latter negative), leaving
-- out cancelled ones and pro-forma, template and internal invoices. The
-- period is compared on the invoice date (DRUCKDATUM, date part); a bound
-- left null leaves the period open on that side. 0 when nothing matches.
CREATE OR ALTER PROCEDURE KUNDE_GET_UMSATZ (KDNR VARCHAR(5), DVON TIMESTAMP, DBIS TIMESTAMP)
RETURNS (ODUMSATZ DOUBLE PRECISION)
AS
BEGIN
  ODUMSATZ = 0;
  SELECT COALESCE(SUM(COALESCE(rk.NETTOSUMME, 0)), 0)
    FROM RECHKOPF rk
    WHERE rk.KUNDENNR = :KDNR
      AND rk.RECHGUTKZ IN ('R', 'G')
      AND COALESCE(rk.STORNO, 'N') <> 'J'
      AND rk.DRUCKDATUM IS NOT NULL
      AND (:DVON IS NULL OR CAST(rk.DRUCKDATUM AS DATE) >= CAST(:DVON AS DATE))
      AND (:DBIS IS NULL OR CAST(rk.DRUCKDATUM AS DATE) <= CAST(:DBIS AS DATE))
    INTO :ODUMSATZ;
  SUSPEND;
END^

SET TERM ; ^
