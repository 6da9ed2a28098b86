-- Invoice 36001 to Beta (its rows come with the article demo) completed
-- as a printed invoice of the demo firm: address, VAT 19 %, gross amount,
-- currency and payment term, so that it can be paid, dunned and exported.
UPDATE RECHKOPF r SET
  r.ADRESSE_VERSION = 1,
  r.NAME = (SELECT k.NAME FROM KUNDEN k WHERE k.KUNDENNR = r.KUNDENNR),
  r.STRASSE = (SELECT k.STRASSE FROM KUNDEN k WHERE k.KUNDENNR = r.KUNDENNR),
  r.LAND = (SELECT k.LAND FROM KUNDEN k WHERE k.KUNDENNR = r.KUNDENNR),
  r.PLZ = (SELECT k.PLZ FROM KUNDEN k WHERE k.KUNDENNR = r.KUNDENNR),
  r.ORT = (SELECT k.ORT FROM KUNDEN k WHERE k.KUNDENNR = r.KUNDENNR),
  r.PLZ_ORT = (SELECT trim(coalesce(k.LAND, '') || ' ' || coalesce(k.PLZ, '') || ' ' || coalesce(k.ORT, ''))
               FROM KUNDEN k WHERE k.KUNDENNR = r.KUNDENNR),
  r.MWST = 38, r.GESAMT = 238, r.MWSTPROZ = 19, r.WAEHRUNGNR = 1, r.ZAHLZIELNR = 1,
  r.ZIELDATUM = r.DRUCKDATUM + 30, r.ERLEDIGT = 'N', r.ZAHLUNG = 0, r.EXPORTIERT = 'N', r.STORNO = 'N',
  r.RECHNUNG_EMAIL = 'N', r.BEARBEITER = 'DEMO'
WHERE r.RECHNR = 36001;
UPDATE RECHPOS p SET
  p.PREISART = 'A', p.MEHNR = 1, p.PREISMENGE = 1, p.MWSTNR = 1, p.MWSTPROZ = 19, p.MWST = 38, p.GPREISBRUTTO = 238,
  p.MWSTFIBUCODE = (SELECT u.UST_CODE FROM UST_SATZ u WHERE u.NUMMER = 1), p.SKONTOFAEHIG = 'J'
WHERE p.RECHNR = 36001;
