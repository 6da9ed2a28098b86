-- The set-up time and the quantity of a time record, as the production
-- order window sums them per position; shop-floor data owns the rest.
ALTER TABLE ZEIT ADD RUESTZEIT DOUBLE PRECISION;
ALTER TABLE ZEIT ADD MENGE DOUBLE PRECISION;
