-- The demo firm's letterhead footer: tax number and bank details, which
-- invoices print below the firm's address and VAT ID.
UPDATE REPORTLAYOUT SET FUSS_BEREICH_RTF = 'Steuernummer 151/234/56789 · Sparkasse Ulm · IBAN DE12 6305 0000 0001 2345 67 · BIC SOLADES1ULM'
 WHERE NUMMER = 1 AND FUSS_BEREICH_RTF IS NULL;
