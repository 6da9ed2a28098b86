-- Time deviations of the demo firm: the welding place checks its bookings,
-- over-runs up to 10 % ask for a reason, 11 to 20 % also raise the event,
-- under-runs of 1 to 20 % ask for a reason; the reasons a worker may give.
-- The laser books its parts with their material; the hall cleaning is an
-- overhead work centre.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM ZEITABW_DIFF)) THEN
    EXIT;
  INSERT INTO ZEITABW_DIFF (ABWPROZ_VON, ABWPROZ_BIS, GRUENDEABFRAGEN, EREIGNISAUSLOESEN, REAKTION_HINWEISTEXT)
  VALUES (0, 10, 'J', 'N', 'Bitte kurz begründen, warum die Vorgabezeit überschritten wurde.');
  INSERT INTO ZEITABW_DIFF (ABWPROZ_VON, ABWPROZ_BIS, GRUENDEABFRAGEN, EREIGNISAUSLOESEN, REAKTION_HINWEISTEXT)
  VALUES (11, 20, 'J', 'J', 'Die Fertigungsleitung wird informiert.');
  INSERT INTO ZEITABW_DIFF (ABWPROZ_VON, ABWPROZ_BIS, GRUENDEABFRAGEN, EREIGNISAUSLOESEN, REAKTION_HINWEISTEXT)
  VALUES (-20, -1, 'J', 'N', 'Bitte angeben, was schneller ging.');

  INSERT INTO ZEITABW_GRUENDE (GRUND, TEXTEINGABE, ANZEIGE, ART) VALUES ('Material schwer zu bearbeiten', 'möglich', 'J', 'Überschreitung');
  INSERT INTO ZEITABW_GRUENDE (GRUND, TEXTEINGABE, ANZEIGE, ART) VALUES ('Maschinenstörung', 'zwingend', 'J', 'Überschreitung');
  INSERT INTO ZEITABW_GRUENDE (GRUND, TEXTEINGABE, ANZEIGE, ART) VALUES ('Nacharbeit', 'möglich', 'J', 'Überschreitung');
  INSERT INTO ZEITABW_GRUENDE (GRUND, TEXTEINGABE, ANZEIGE, ART) VALUES ('Vorgabezeit zu knapp', 'nicht möglich', 'J', 'Überschreitung');
  INSERT INTO ZEITABW_GRUENDE (GRUND, TEXTEINGABE, ANZEIGE, ART) VALUES ('Vorrichtung verwendet', 'möglich', 'J', 'Unterschreitung');
  INSERT INTO ZEITABW_GRUENDE (GRUND, TEXTEINGABE, ANZEIGE, ART) VALUES ('Vorgabezeit zu großzügig', 'nicht möglich', 'J', 'Unterschreitung');

  UPDATE KOSTENST SET ZEITABWPRUEFUNG = 'J' WHERE KOSTENSTNR IN (200, 300);
  UPDATE KOSTENST SET MATERIALBUCHUNG_ZWINGEND = 'J' WHERE KOSTENSTNR = 100;
  IF (NOT EXISTS (SELECT 1 FROM KOSTENST WHERE KOSTENSTNR = 900)) THEN
    INSERT INTO KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, KOSTART, KOSTENSTNR_STR, AKTIV)
    VALUES (900, 'Hallenreinigung', 40, 0, 1, '900', 'J');
END^
SET TERM ; ^
