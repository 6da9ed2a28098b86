-- The demo firm's EDI staging: one incoming order line waiting to be taken
-- over into an order.
INSERT INTO EDI_IN_ORDERS (NUMMER, STATUS_NR) VALUES (1, 500);
