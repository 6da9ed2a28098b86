// Invoice kinds from one another: correction invoices, the pro-forma
// conversion and copies.
#include <QDate>
#include <QLocale>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "invoicing/daten/datarechnung.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Derives one invoice from another: a correction invoice with reversed quantities, an invoice made
// out of a pro-forma, and a copy under a new number. The correction path has _Rechnung_Neu create
// the head, fills it from the old one and hands the chosen rows to _Korrekturpositionen_Einfuegen,
// which also accepts a head of kind G that already exists. The conversion changes the row in place
// and keeps its number. The copy draws a number and inserts head and positions in one transaction.
// RECHGUTKZ carries the kind and decides which step is allowed.
TErgebnis<int> T_dataRechnung::_Korrekturrechnung_Neu(int RechNr, const QList<int>& PosNummern)
{
    QString art;
    {
        // The block finishes this read before _Rechnung_Neu is called, so the guard is not held
        // across the creation of the new head.
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        art = wert(ta_View, QStringLiteral("select RECHGUTKZ from RECHKOPF where RECHNR = :NR"),
                   {{QStringLiteral("NR"), RechNr}})
                  .toString();
        ta.festschreiben();
    }
    // An unknown number leaves the kind empty, and a correction invoice is not corrected again.
    // Both stop here, before a new head is created.
    if (art.isEmpty() || art == QLatin1String("G"))
        return TErgebnis<>::Abgebrochen();
    const TErgebnis<int> kopf = _Rechnung_Neu(QStringLiteral("G"));
    if (!kopf)
        return kopf;
    const int neu = *kopf;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // One statement fills the new head: n is the new row, and the subselects on r fetch the
        // old one column by column. GUTSCHRIFT_RECHNR is the link back to the corrected invoice,
        // and ERLEDIGT = 'N' lets the correction start open. For invoice 4711 the new head gets
        // GUTSCHRIFT_RECHNR 4711 and the opening text "Korrekturrechnung zu Rechnung Nr. 4711".
        ausfuehren(ta_Exec,
                   QStringLiteral("update RECHKOPF n set "
                                  "n.AUFTRAGNR = (select r.AUFTRAGNR from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.BESTELLNR = (select r.BESTELLNR from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.PROJEKTNR = (select r.PROJEKTNR from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.NAME = (select r.NAME from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.BEZEICHNUNG = (select r.BEZEICHNUNG from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.STRASSE = (select r.STRASSE from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.PLZ_ORT = (select r.PLZ_ORT from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.LAND = (select r.LAND from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.PLZ = (select r.PLZ from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.ORT = (select r.ORT from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.ADRESSE_VERSION = (select r.ADRESSE_VERSION from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.WAEHRUNGNR = (select r.WAEHRUNGNR from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.KUNDENNR = (select r.KUNDENNR from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.MWSTPROZ = (select r.MWSTPROZ from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.UST_ID = (select r.UST_ID from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.LIEFERANT = (select r.LIEFERANT from RECHKOPF r where r.RECHNR = :ALT), "
                                  "n.VORSPANN = :VORSPANN, n.ERLEDIGT = 'N', n.GUTSCHRIFT_RECHNR = :ALT "
                                  "where n.RECHNR = :NEU"),
                   {{QStringLiteral("ALT"), RechNr},
                    {QStringLiteral("NEU"), neu},
                    {QStringLiteral("VORSPANN"), QStringLiteral("Korrekturrechnung zu Rechnung Nr. ") + QString::number(RechNr)}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        // a head without its invoice's data and link is no correction invoice to go on with
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen der Korrekturrechnung."), e);
    }
    // the head stands; positions that could not be written wait for the
    // window with the other messages
    mitteilen(_Korrekturpositionen_Einfuegen(neu, PosNummern));
    return neu;
}

// Adds the RECHPOS rows named in PosNummern to the correction invoice RechNr with their quantity
// reversed, and returns how many were stored. Each row is read and written by itself, so one that
// fails does not cost the others. An empty list still recomputes the totals and returns 0.
TErgebnis<int> T_dataRechnung::_Korrekturpositionen_Einfuegen(int RechNr, const QList<int>& PosNummern)
{
    QString art;
    {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        art = wert(ta_View, QStringLiteral("select RECHGUTKZ from RECHKOPF where RECHNR = :NR"),
                   {{QStringLiteral("NR"), RechNr}})
                  .toString();
        ta.festschreiben();
    }
    // Negated rows belong on a correction invoice only. An unknown number has an empty kind and is
    // turned away here as well.
    if (art != QLatin1String("G"))
        return TErgebnis<>::Abgebrochen();
    int anzahl = 0;
    for (int nummer : PosNummern) {
        try {
            TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
            auto q = abfrage(ta_View, QStringLiteral("select * from RECHPOS where NUMMER = :N"),
                             {{QStringLiteral("N"), nummer}});
            q->open();
            // A row that is no longer there is passed over: it is neither counted nor reported.
            if (q->eof()) {
                ta.festschreiben();
                continue;
            }
            // The lambda reads from the open query, so every field has to be copied into p before
            // q->close().
            auto f = [&](const char* n) -> mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
            TNeueRechPos p;
            p.RECHPOS = f("RECHPOS").asInteger();
            p.AUFTRAGNR = f("AUFTRAGNR").asInteger();
            p.SATZNR = f("SATZNR").asInteger();
            p.WertArt = QStringLiteral("Preis");
            p.SKONTOFAEHIG = f("SKONTOFAEHIG").asString();
            p.PREISART = f("PREISART").asString();
            p.RABATT = f("RABATT").asDouble();
            p.PREISMENGE = f("PREISMENGE").asDouble();
            p.EPREIS = f("EPREIS").asDouble();
            p.MEHNR = f("MEHNR").asInteger();
            // Only the quantity changes its sign; price, discount and price unit stay as they
            // were. A row of 3 at 10.00 becomes -3 at 10.00. Turning the price round as well would
            // cancel the effect.
            p.RMENGE = -f("RMENGE").asDouble();
            p.ARTIKELBEZ = f("ARTIKELBEZ").asString();
            p.ARTIKELNR = f("ARTIKELNR").asString();
            // The source row's BESTPOS is not taken over, although its BESTELLNR and its order and
            // delivery note references are.
            p.BESTPOS = -1;
            p.BESTELLNR = f("BESTELLNR").asString();
            p.LIEFERSCHEINPOS = f("LIEFERSCHEINPOS").asInteger();
            p.LIEFERSCHEINNR = f("LIEFERSCHEINNR").asInteger();
            p.AUFPOS = f("AUFPOS").asInteger();
            // Everything needed is in p by now, so the read is closed and committed before the
            // insert starts its own work.
            q->close();
            ta.festschreiben();
            // Only a result above 0 counts as a stored row, so the returned number can be smaller
            // than the list.
            if (_Neue_RechnungsPos_Direkt(RechNr, p) > 0)
                ++anzahl;
        } catch (const std::exception& e) {
            // told; the other positions are still taken
            mitteilen(TErgebnis<>::Fehler(
                QStringLiteral("Fehler beim Speichern der neuen Rechnungsposition.\r\nArtikelnummer: "), e));
        }
    }
    // Run once after the loop, over the rows that got in. A failure of either step is passed to
    // mitteilen and leaves the returned count as it is.
    mitteilen(_Rechne_Summen(RechNr));
    mitteilen(_Preise_Berechnet_Setzen(RechNr));
    return anzahl;
}

// Turns a pro-forma into an invoice under the same number. Any other kind, and an unknown number,
// ends as Abgebrochen without a change. The follow-up steps run after the commit, so an error from
// them comes back with the conversion already stored.
TErgebnis<> T_dataRechnung::_Proforma_Umwandeln(int RechNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select RECHGUTKZ, DRUCKDATUM, BEMERKUNGINTERN from RECHKOPF where RECHNR = :NR"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        // The eof test has to come first, because without a row there is no field to read. The
        // kind is checked in the same transaction that changes it.
        if (q->eof() || q->fieldByName(QStringLiteral("RECHGUTKZ")).asString() != QLatin1String("P")) {
            q->close();
            ta.festschreiben();
            return TErgebnis<>::Abgebrochen();
        }
        // Both values are needed before the update below: it clears DRUCKDATUM and overwrites the
        // remark, so the old print date lives on only in the added line.
        const QDateTime druck = q->fieldByName(QStringLiteral("DRUCKDATUM")).asDateTime();
        const QString alt = q->fieldByName(QStringLiteral("BEMERKUNGINTERN")).asString();
        q->close();
        // A pro-forma that was never printed has no valid date; the line is still written, with
        // nothing between "vom" and "umgewandelt".
        const QString zeile = QStringLiteral("aus Proforma-Rechnung vom ")
                              + (druck.isValid() ? druck.date().toString(QStringLiteral("dd.MM.yyyy")) : QString())
                              + QStringLiteral(" umgewandelt am ")
                              + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // Clearing DRUCKDATUM matters for the next output: _Ausgabe_Vermerken writes the date only
        // where it is null, so the invoice gets its own date and not that of the pro-forma. The
        // old remark is kept and the new line goes below it.
        ausfuehren(ta_Exec,
                   QStringLiteral("update RECHKOPF set RECHGUTKZ = 'R', BEMERKUNGINTERN = :B, DRUCKDATUM = null "
                                  "where RECHNR = :NR"),
                   {{QStringLiteral("B"), alt + QStringLiteral("\r\n") + zeile}, {QStringLiteral("NR"), RechNr}});
        ta.melden(aenderung::Rechnung{RechNr});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Umwandeln der Proforma-Rechnung."), e);
    }
    // If this step fails, the payments are not recomputed and its error is the answer.
    if (const TErgebnis<> preise = _Preise_Berechnet_Setzen(RechNr); !preise)
        return preise;
    // the pro-forma was created paid: the invoice is paid only by its payments
    return _Rechne_Zahlungen(RechNr);
}

// Copies head and positions of RechNr and returns the new number. With AlsRechnung the copy
// becomes an ordinary invoice whatever the source was; without it the kind is kept. The customer's
// settings are gathered first, so that the writing transaction holds only the number and the two
// inserts.
TErgebnis<int> T_dataRechnung::_Rechnung_Kopieren(int RechNr, bool AlsRechnung)
{
    QString kunde;
    {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        kunde = wert(ta_View, QStringLiteral("select KUNDENNR from RECHKOPF where RECHNR = :NR"),
                     {{QStringLiteral("NR"), RechNr}})
                    .toString();
        ta.festschreiben();
    }
    // The e-mail settings are looked up afresh for the customer and not copied from the old head,
    // which may hold outdated ones.
    QString email, adresse;
    _Get_Rechnung_EMail_Kunde(kunde, email, adresse);
    // Without the global service both values are 0, and 0 is bound as null further down.
    const int dms = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0;
    const int waehrung = _dataGlobal ? _dataGlobal->DEFWAEHRUNGNR : 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // The number is drawn in the transaction that also inserts head and positions, so that the
        // three belong together.
        const int neu = _Rechnungsnummer_Ziehen(ta_View);
        // The new head starts unprinted, not cancelled and not exported, whatever state the source
        // is in. The last iif works on the resulting kind: a pro-forma copied as it is gets
        // ERLEDIGT 'J', while the same one copied with AlsRechnung becomes 'R' with 'N'.
        // References of 0 turn into null, and the default currency steps in only where the source
        // has none.
        ausfuehren(
            ta_View,
            QStringLiteral(
                "insert into RECHKOPF (RECHNR, BESTELLNR, RECHGUTKZ, STORNO, LIEFSCH, DRUCKDATUM, EXPORTIERT, "
                "BEMERKUNGINTERN, BEARBEITER, KUNDENNR, NAME, BEZEICHNUNG, STRASSE, PLZ_ORT, LAND, PLZ, ORT, "
                "ADRESSE_VERSION, LNAME, LBEZEICH, LSTRASSE, LPLZ_ORT, LLAND, LPLZ, LORT, VORSPANN, NACHSPANN, "
                "LIEFERBEDNR, VERSANDARTNR, ZAHLZIELNR, NETTOSUMME, GESAMT, MWSTPROZ, MWST, NETTOSUMME_FREMDWAEHRUNG, "
                "MWST_FREMDWAEHRUNG, GESAMT_FREMDWAEHRUNG, WAEHRUNGNR, RECHNUNG_EMAIL, RECHNUNG_EMAIL_ADRESSE, "
                "DMS_GRUPPE_NR, ERLEDIGT) "
                "select :NEU, r.BESTELLNR, iif(:ALSR = 1, 'R', r.RECHGUTKZ), 'N', '', null, 'N', :BEM, :BEARB, "
                "r.KUNDENNR, r.NAME, r.BEZEICHNUNG, r.STRASSE, r.PLZ_ORT, r.LAND, r.PLZ, r.ORT, r.ADRESSE_VERSION, "
                "r.LNAME, r.LBEZEICH, r.LSTRASSE, r.LPLZ_ORT, r.LLAND, r.LPLZ, r.LORT, r.VORSPANN, r.NACHSPANN, "
                "iif(r.LIEFERBEDNR > 0, r.LIEFERBEDNR, null), iif(r.VERSANDARTNR > 0, r.VERSANDARTNR, null), "
                "iif(r.ZAHLZIELNR > 0, r.ZAHLZIELNR, null), r.NETTOSUMME, r.GESAMT, r.MWSTPROZ, r.MWST, "
                "r.NETTOSUMME_FREMDWAEHRUNG, r.MWST_FREMDWAEHRUNG, r.GESAMT_FREMDWAEHRUNG, "
                "coalesce(r.WAEHRUNGNR, :W), :EMAIL, :ADRESSE, :DMS, "
                "iif(iif(:ALSR = 1, 'R', r.RECHGUTKZ) = 'P', 'J', 'N') from RECHKOPF r where r.RECHNR = :ALT"),
            {{QStringLiteral("NEU"), neu},
             {QStringLiteral("ALSR"), AlsRechnung ? 1 : 0},
             {QStringLiteral("BEM"), QStringLiteral("Rechnung kopiert von Rechnung: ") + QString::number(RechNr)},
             {QStringLiteral("BEARB"), Anmeldename.left(20)},
             {QStringLiteral("W"), waehrung > 0 ? QVariant(waehrung) : QVariant()},
             {QStringLiteral("EMAIL"), email},
             {QStringLiteral("ADRESSE"), adresse},
             {QStringLiteral("DMS"), dms > 0 ? QVariant(dms) : QVariant()},
             {QStringLiteral("ALT"), RechNr}});
        // Row amounts are copied as they stand, like the head totals above, which is why no
        // recalculation follows. NUMMER is passed as null so that the source row's key is not used
        // twice. The order, delivery note and customer order columns are not in the list, so the
        // copied rows carry no link to them.
        ausfuehren(
            ta_View,
            QStringLiteral(
                "insert into RECHPOS (NUMMER, RECHNR, RECHPOS, ARTBEZMEMO, ARTIKELBEZ, ARTIKELBEZ_FREMDSPRACHE, "
                "ARTIKELNR, BEMERKUNG, EPREIS, ERLOESKONTO, GPREIS, GPREISBRUTTO, KDARTIKEL, MEHNR, MWST, "
                "MWSTFIBUCODE, MWSTPROZ, PREISART, PREISMENGE, RABATT, RMENGE, SKONTOFAEHIG, HN_START, HN_ENDE, "
                "MWSTNR, SATZNR, SN_START, SN_ENDE) "
                "select null, :NEU, p.RECHPOS, p.ARTBEZMEMO, p.ARTIKELBEZ, p.ARTIKELBEZ_FREMDSPRACHE, p.ARTIKELNR, "
                "p.BEMERKUNG, p.EPREIS, p.ERLOESKONTO, p.GPREIS, p.GPREISBRUTTO, p.KDARTIKEL, p.MEHNR, p.MWST, "
                "p.MWSTFIBUCODE, p.MWSTPROZ, p.PREISART, p.PREISMENGE, p.RABATT, p.RMENGE, p.SKONTOFAEHIG, "
                "iif(p.HN_START > 0, p.HN_START, null), iif(p.HN_ENDE > 0, p.HN_ENDE, null), "
                "iif(p.MWSTNR > 0, p.MWSTNR, null), iif(p.SATZNR > 0, p.SATZNR, null), "
                "iif(p.SN_START > 0, p.SN_START, null), iif(p.SN_ENDE > 0, p.SN_ENDE, null) "
                "from RECHPOS p where p.RECHNR = :ALT order by p.RECHNR, p.RECHPOS, p.NUMMER"),
            {{QStringLiteral("NEU"), neu}, {QStringLiteral("ALT"), RechNr}});
        ta.festschreiben();
        return neu;
    } catch (const TRechnungsnummerBelegt&) {
        // This handler stands before the general one so that a number already taken gives its own
        // text instead of the copy error.
        return TErgebnis<>::Fehler(TRechnungsnummerBelegt::text());
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Kopieren der Rechnung.\r\n") + fehlerText(e), e);
    }
}
