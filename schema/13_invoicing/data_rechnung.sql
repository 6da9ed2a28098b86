-- The counter row of the invoice numbers (see RECHKOPF_ZAEHLER).
INSERT INTO RECHKOPF_ZAEHLER (ID, LETZTE_NR) VALUES (1, 0);
