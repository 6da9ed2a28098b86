-- Standard header and footer texts of the demo firm: one header for the
-- sales documents and one for the purchasing documents, one footer each,
-- flagged as the standard texts of their documents.

INSERT INTO VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (1, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Sehr geehrte Damen und Herren,\par
vielen Dank f\''fcr Ihre Anfrage. Wir bieten Ihnen wie folgt an:\par
}', 'J', 'J', 'J', 'J', 'N', 'N', 'N');
INSERT INTO VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (2, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Sehr geehrte Damen und Herren,\par
wir bestellen zu den vereinbarten Bedingungen:\par
}', 'N', 'N', 'N', 'N', 'J', 'J', 'J');
SET GENERATOR GEN_VORSPANN TO 2;

INSERT INTO NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (1, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Es gelten unsere Allgemeinen Gesch\''e4ftsbedingungen.\par
Mit freundlichen Gr\''fc\''dfen\par
}', 'J', 'J', 'J', 'J', 'N', 'N', 'N');
INSERT INTO NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (2, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Bitte geben Sie auf allen Papieren unsere Bestellnummer an.\par
Mit freundlichen Gr\''fc\''dfen\par
}', 'N', 'N', 'N', 'N', 'J', 'J', 'J');
SET GENERATOR GEN_NACHSPAN TO 2;
