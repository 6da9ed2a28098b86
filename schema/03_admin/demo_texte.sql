-- Standard header and footer texts of the demo firm, one pair for each kind
-- of document: quotation, order confirmation, delivery note, invoice and the
-- purchasing documents, each flagged as the standard text of its documents.

INSERT INTO VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (1, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Sehr geehrte Damen und Herren,\par
vielen Dank f\''fcr Ihre Anfrage. Wir bieten Ihnen wie folgt an:\par
}', 'J', 'N', 'N', 'N', 'N', 'N', 'N');
INSERT INTO VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (2, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Sehr geehrte Damen und Herren,\par
wir bestellen zu den vereinbarten Bedingungen:\par
}', 'N', 'N', 'N', 'N', 'J', 'J', 'J');
INSERT INTO VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (3, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Sehr geehrte Damen und Herren,\par
vielen Dank f\''fcr Ihren Auftrag, den wir wie folgt best\''e4tigen:\par
}', 'N', 'J', 'N', 'N', 'N', 'N', 'N');
INSERT INTO VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (4, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Sehr geehrte Damen und Herren,\par
wir liefern Ihnen wie folgt:\par
}', 'N', 'N', 'J', 'N', 'N', 'N', 'N');
INSERT INTO VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (5, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Sehr geehrte Damen und Herren,\par
f\''fcr unsere Lieferungen und Leistungen berechnen wir Ihnen:\par
}', 'N', 'N', 'N', 'J', 'N', 'N', 'N');
SET GENERATOR GEN_VORSPANN TO 5;

INSERT INTO NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (1, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Es gelten unsere Allgemeinen Gesch\''e4ftsbedingungen.\par
Mit freundlichen Gr\''fc\''dfen\par
}', 'J', 'N', 'N', 'N', 'N', 'N', 'N');
INSERT INTO NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (2, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Bitte geben Sie auf allen Papieren unsere Bestellnummer an.\par
Mit freundlichen Gr\''fc\''dfen\par
}', 'N', 'N', 'N', 'N', 'J', 'J', 'J');
INSERT INTO NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (3, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Wir danken f\''fcr Ihr Vertrauen. Es gelten unsere Allgemeinen Gesch\''e4ftsbedingungen.\par
Mit freundlichen Gr\''fc\''dfen\par
}', 'N', 'J', 'N', 'N', 'N', 'N', 'N');
INSERT INTO NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (4, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Bitte pr\''fcfen Sie die Ware bei Empfang auf Vollst\''e4ndigkeit.\par
Mit freundlichen Gr\''fc\''dfen\par
}', 'N', 'N', 'J', 'N', 'N', 'N', 'N');
INSERT INTO NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, STANDARD_LIEFERSCHEIN,
  STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, STANDARD_LIEFERSCHEINLIEFERANT)
VALUES (5, '{\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fnil Arial;}}\f0\fs20 Zahlbar gem\''e4\''df den vereinbarten Zahlungsbedingungen.\par
Mit freundlichen Gr\''fc\''dfen\par
}', 'N', 'N', 'N', 'J', 'N', 'N', 'N');
SET GENERATOR GEN_NACHSPAN TO 5;
