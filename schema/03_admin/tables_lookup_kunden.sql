-- Columns of the customer table that the lookup cache reads (customer list
-- of the pick lists); the partners area owns the table and completes it.
ALTER TABLE KUNDEN
  ADD ART        VARCHAR(20) DEFAULT 'Kunde',
  ADD PLZ        VARCHAR(10),
  ADD ORT        VARCHAR(100),
  ADD DEBITORNR  VARCHAR(6),
  ADD AKTIV      CHAR(1) DEFAULT 'J';
