-- The demo customers' sales terms: payment term, currency, delivery term
-- and shipping mode, which quotations, orders and invoices take over (an
-- invoice gets its due date from the payment term).
UPDATE KUNDEN SET ZAHLZIELNR = 2, WAEHRUNGNR = 1, LIEFERBEDNR = 1, VERSANDARTNR = 3 WHERE KUNDENNR IN ('10001', '10003');
UPDATE KUNDEN SET ZAHLZIELNR = 1, WAEHRUNGNR = 1, LIEFERBEDNR = 1, VERSANDARTNR = 2 WHERE KUNDENNR IN ('10002', '10004');
