-- Level 7: a stock movement carries the value of its whole quantity. Goods
-- receipts were stored at the purchase price of one unit of stock; their
-- value becomes that price times the received quantity. Withdrawals and the
-- other bookings stored their totals already and stay as they are.
UPDATE LAGERBEW SET WERT = WERT * MENGE
 WHERE BELEGART = 'L' AND BEMERKUNG STARTING WITH 'WE-Lief. ' AND MENGE > 0 AND WERT > 0;
