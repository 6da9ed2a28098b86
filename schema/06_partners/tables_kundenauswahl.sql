-- The place of a print row in its run (the order in which the rows were
-- marked), so that the reports print them in that order.
ALTER TABLE KUNDEN_TEMP ADD LFDNR INTEGER;
